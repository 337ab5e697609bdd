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
// missing, creates it empty; null when neither works, and null for a file
// that cannot be read or where one of the six tables the statements read
// (tags, attributes, tagattributes, types, typeoptions, options) is anything
// but a stored table of stored columns.
sqlite3 *OpenReferenceDatabase(const char *utf8Path);
// The same for a file that must exist: a missing one gives null.
sqlite3 *OpenExistingReferenceDatabase(const char *utf8Path);
// Closing null does nothing.
void CloseReferenceDatabase(sqlite3 *database);
// Counts the connections closed through CloseReferenceDatabase. While it
// stays the same, a connection's address names that one connection, so what
// was read from it may be kept.
unsigned int ClosedReferenceDatabases();

// The clock of the last guard on every statement and on the check at open:
// the processor time the calling thread has spent, in microseconds. Tests
// give one of their own; null goes back to the thread's.
void UseStatementClock(long long (*clock)());

// Names are compared exactly, so callers pass them in lower case. A null
// connection, a null name, a file without the expected tables, a value
// longer than the length limit (10,000 bytes) or a statement stopped at its
// step or time limit gives no row: false, or no call of row. A statement
// stopped at its step limit three times in a row is not run again on the
// connection; a stop on the clock never counts. What HasAttribute answered is
// remembered for the connection (at most 4096 pairs), so a pair costs a query
// only the first time; an answer cut short by the clock, a lock or a failing
// read is not.
bool HasAttribute(sqlite3 *database, const char *tagName, const char *attributeName);
// row receives each text in order; it is valid only during the call. True
// when the rows were the file's whole answer, which it would give again, so
// it may be kept for the connection (no rows included): false after a stop
// on the clock, a lock, a failing read, the memory limit or for a null
// connection.
bool ForEachAttributeName(sqlite3 *database, const char *tagName,
    const std::function<void(const char *)> &row);
bool ForEachAttributeValue(sqlite3 *database, const char *tagName, const char *attributeName,
    const std::function<void(const char *)> &row);
