// The reference database: which attributes a ColdFusion tag has and which
// values an attribute allows. The plug-in only reads it, through the three
// statements below. Each is prepared once for the connection it serves, reset
// after every use and finalised when that connection is closed (through
// CloseReferenceDatabase, which a connection that was queried needs: SQLite
// refuses to close one with statements left) or another one is queried.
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

// Opens an existing database at the UTF-8 path read-only or, when it is
// missing, creates it empty; null when neither works.
sqlite3 *OpenReferenceDatabase(const char *utf8Path);
// Closing null does nothing.
void CloseReferenceDatabase(sqlite3 *database);
// Counts the connections closed through CloseReferenceDatabase. While it
// stays the same, a connection's address names that one connection, so what
// was read from it may be kept.
unsigned int ClosedReferenceDatabases();

// Names are compared exactly, so callers pass them in lower case. A null
// connection, a null name, a file without the expected tables or a statement
// stopped at its step limit gives no row: false, or no call of row. What
// HasAttribute answered is remembered for the connection (at most 4096
// pairs), so a pair costs a query only the first time.
bool HasAttribute(sqlite3 *database, const char *tagName, const char *attributeName);
// row receives each text in order; it is valid only during the call.
void ForEachAttributeName(sqlite3 *database, const char *tagName,
    const std::function<void(const char *)> &row);
void ForEachAttributeValue(sqlite3 *database, const char *tagName, const char *attributeName,
    const std::function<void(const char *)> &row);
