// The reference database: which attributes a ColdFusion tag has and which
// values an attribute allows. The plug-in only reads it, through the three
// statements below, each prepared, run and finalised within one call.
#pragma once

#include <functional>

struct sqlite3;

// Does the tag have the attribute? Parameters: tag name, attribute name.
extern const char AttributePairQuery[];
// The attribute names of a tag, sorted. Parameter: tag name.
extern const char AttributeListQuery[];
// The allowed values of an attribute of a tag, sorted. Parameters: tag name,
// attribute name.
extern const char AttributeValuesQuery[];

// Opens (or, when missing, creates empty) the database at the UTF-8 path;
// null when it cannot be opened.
sqlite3 *OpenReferenceDatabase(const char *utf8Path);
// Closing null does nothing.
void CloseReferenceDatabase(sqlite3 *database);

// Names are compared exactly, so callers pass them in lower case. A null
// connection, a null name or a file without the expected tables gives no
// row: false, or no call of row.
bool HasAttribute(sqlite3 *database, const char *tagName, const char *attributeName);
// row receives each text in order; it is valid only during the call.
void ForEachAttributeName(sqlite3 *database, const char *tagName,
    const std::function<void(const char *)> &row);
void ForEachAttributeValue(sqlite3 *database, const char *tagName, const char *attributeName,
    const std::function<void(const char *)> &row);
