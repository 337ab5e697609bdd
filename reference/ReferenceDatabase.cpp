#include "reference/ReferenceDatabase.h"

#include <sqlite3.h>

const char AttributePairQuery[] =
    "SELECT t.name as tagname, a.name as attributename"
    " FROM tags AS t"
    " INNER JOIN tagattributes AS ta on t.[id] = ta.tagid"
    " INNER JOIN attributes AS a ON ta.[attributeid] = a.id"
    " WHERE t.name = ? AND a.name = ? ORDER BY t.name, a.name";

const char AttributeListQuery[] =
    "SELECT a.name FROM tags AS t"
    " INNER JOIN tagattributes AS ta ON t.id = ta.tagid"
    " INNER JOIN attributes AS a ON ta.attributeid = a.id"
    " WHERE t.name = ? ORDER BY a.name";

const char AttributeValuesQuery[] =
    "SELECT o.value FROM tags AS t"
    " INNER JOIN tagattributes AS ta ON t.id = ta.tagid"
    " INNER JOIN attributes AS a ON ta.attributeid = a.id"
    " INNER JOIN types AS ty ON ty.id = a.typeid"
    " INNER JOIN typeoptions AS tyo ON ty.id = tyo.typeid"
    " INNER JOIN options AS o ON tyo.optionid = o.id"
    " WHERE t.name = ? AND a.name = ?"
    " ORDER BY o.value";

namespace {

// One statement from prepare to finalize. Finalising in the destructor keeps
// the connection free of open statements even when a row handler throws.
class NameQuery {
public:
    NameQuery(sqlite3 *database, const char *query) {
        if (database && sqlite3_prepare_v2(database, query, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
    }
    ~NameQuery() { sqlite3_finalize(statement); }
    NameQuery(const NameQuery &) = delete;
    NameQuery &operator=(const NameQuery &) = delete;

    // The text is not copied: the caller's name must outlive the statement.
    void Bind(int index, const char *name) {
        if (statement)
            sqlite3_bind_text(statement, index, name ? name : "", -1, SQLITE_STATIC);
    }

    bool NextRow() { return statement && sqlite3_step(statement) == SQLITE_ROW; }

    // A NULL cell reaches the caller as empty text rather than a null pointer.
    const char *FirstColumn() {
        const unsigned char *text = sqlite3_column_text(statement, 0);
        return text ? reinterpret_cast<const char *>(text) : "";
    }

    void ForEachRow(const std::function<void(const char *)> &row) {
        if (!row)
            return;
        while (NextRow())
            row(FirstColumn());
    }

private:
    sqlite3_stmt *statement = nullptr;
};

} // namespace

sqlite3 *OpenReferenceDatabase(const char *utf8Path) {
    // SQLite would take a missing path as a private temporary database.
    if (!utf8Path)
        return nullptr;
    sqlite3 *database = nullptr;
    if (sqlite3_open(utf8Path, &database) != SQLITE_OK) {
        sqlite3_close(database);
        return nullptr;
    }
    return database;
}

void CloseReferenceDatabase(sqlite3 *database) {
    sqlite3_close(database);
}

bool HasAttribute(sqlite3 *database, const char *tagName, const char *attributeName) {
    NameQuery query(database, AttributePairQuery);
    query.Bind(1, tagName);
    query.Bind(2, attributeName);
    return query.NextRow();
}

void ForEachAttributeName(sqlite3 *database, const char *tagName,
    const std::function<void(const char *)> &row) {
    NameQuery query(database, AttributeListQuery);
    query.Bind(1, tagName);
    query.ForEachRow(row);
}

void ForEachAttributeValue(sqlite3 *database, const char *tagName, const char *attributeName,
    const std::function<void(const char *)> &row) {
    NameQuery query(database, AttributeValuesQuery);
    query.Bind(1, tagName);
    query.Bind(2, attributeName);
    query.ForEachRow(row);
}
