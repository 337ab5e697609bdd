// The two lists drawn from the reference database: a tag's attribute names,
// each followed by "=", and an attribute's allowed values, each followed by a
// double quote. Values that only describe what goes there, such as
// "(component name)", are no entries, and each entry is kept whole, spaces
// and all (ListText.h). Each is sorted in the order the editing component searches a
// list and built once per tag, or tag and attribute, for the open connection.
#pragma once

struct sqlite3;

// Names in lower case. Null when the statement gave no row; valid until the
// next call.
const char *AttributeNameList(sqlite3 *database, const char *tag);
const char *AttributeValueList(sqlite3 *database, const char *tag, const char *attribute);
