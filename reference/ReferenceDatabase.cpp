#include "reference/ReferenceDatabase.h"

#include <sqlite3.h>

#include "reference/AttributeMemo.h"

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

// Every statement runs under a limit of 100,000 virtual machine steps, a
// hundred times what the shipped file's longest answer takes (under 1,000),
// so that a crafted file (a view that recurses without end) cannot hang
// styling: a stopped statement, a few milliseconds of work, counts as no row.
constexpr int progressInterval = 1000;  // steps between two checks
constexpr int progressChecks = 100;     // checks before the statement is stopped

struct ProgressBudget {
    int checks = 0;
    bool stopped = false;
};

int CountProgress(void *data) {
    ProgressBudget &budget = *static_cast<ProgressBudget *>(data);
    if (++budget.checks <= progressChecks)
        return 0;
    budget.stopped = true;
    return 1;
}

enum StatementKind { PairStatement, ListStatement, ValuesStatement, statementKinds };
const char *const statementTexts[statementKinds] = {AttributePairQuery, AttributeListQuery, AttributeValuesQuery};

// The statements, prepared once for the connection they serve, and what the
// pair statement answered on it. The plug-in holds one connection at a time;
// a call on another connection finalizes these first, and so does closing.
// A statement that cannot be prepared because of the file (no such tables,
// not a database) is not tried again on this connection; one that failed on
// a lock is.
struct Connection {
    sqlite3 *database = nullptr;
    sqlite3_stmt *statements[statementKinds] = {};
    bool unusable[statementKinds] = {};
    ProgressBudget budget;
    AttributeMemo pairs;
};

Connection current;
unsigned int closedConnections = 0;

void Release() {
    for (int kind = 0; kind < statementKinds; ++kind) {
        sqlite3_finalize(current.statements[kind]);
        current.statements[kind] = nullptr;
        current.unusable[kind] = false;
    }
    current.pairs.Clear();
    current.database = nullptr;
}

void Serve(sqlite3 *database) {
    if (current.database == database)
        return;
    Release();
    current.database = database;
    sqlite3_progress_handler(database, progressInterval, CountProgress, &current.budget);
}

bool FailsForGood(int result) {
    const int primary = result & 0xFF;
    return primary == SQLITE_ERROR || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One use of a statement, from binding to the last row. The statement is
// reset and its bindings cleared at the end, also when a row handler throws,
// so no read stays open on the file between uses. A use that starts while
// the same statement is still running (a row handler asking again) gets a
// statement of its own.
class StatementUse {
public:
    StatementUse(sqlite3 *database, StatementKind kind) {
        if (!database)
            return;
        Serve(database);
        current.budget = ProgressBudget();
        sqlite3_stmt *&shared = current.statements[kind];
        if (shared && sqlite3_stmt_busy(shared)) {
            if (sqlite3_prepare_v2(database, statementTexts[kind], -1, &own, nullptr) != SQLITE_OK) {
                sqlite3_finalize(own);
                own = nullptr;
            }
            statement = own;
            return;
        }
        if (!shared && !current.unusable[kind]) {
            const int result = sqlite3_prepare_v2(database, statementTexts[kind], -1, &shared, nullptr);
            if (result != SQLITE_OK) {
                sqlite3_finalize(shared);
                shared = nullptr;
                current.unusable[kind] = FailsForGood(result);
            }
        }
        statement = shared;
    }
    ~StatementUse() {
        if (own) {
            sqlite3_finalize(own);
        } else if (statement) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
    StatementUse(const StatementUse &) = delete;
    StatementUse &operator=(const StatementUse &) = delete;

    // The text is not copied: the caller's name must outlive the use.
    void Bind(int index, const char *name) {
        if (statement)
            sqlite3_bind_text(statement, index, name ? name : "", -1, SQLITE_STATIC);
    }

    int Step() { return statement ? sqlite3_step(statement) : SQLITE_MISUSE; }
    bool NextRow() { return Step() == SQLITE_ROW; }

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
    sqlite3_stmt *own = nullptr;
};

} // namespace

// An existing file is only read: opened for writing, SQLite would roll a hot
// journal beside it back into it and checkpoint a write-ahead log at close.
// Only a file that cannot be opened for reading is created, empty; where one
// exists but cannot be read, creating fails too and nothing is opened.
sqlite3 *OpenReferenceDatabase(const char *utf8Path) {
    // SQLite would take a missing path as a private temporary database.
    if (!utf8Path)
        return nullptr;
    for (const int flags : {SQLITE_OPEN_READONLY, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE}) {
        sqlite3 *database = nullptr;
        if (sqlite3_open_v2(utf8Path, &database, flags, nullptr) == SQLITE_OK)
            return database;
        sqlite3_close(database);
    }
    return nullptr;
}

void CloseReferenceDatabase(sqlite3 *database) {
    if (!database)
        return;
    if (database == current.database)
        Release();
    sqlite3_close(database);
    ++closedConnections;
}

unsigned int ClosedReferenceDatabases() {
    return closedConnections;
}

bool HasAttribute(sqlite3 *database, const char *tagName, const char *attributeName) {
    if (!database)
        return false;
    const char *tag = tagName ? tagName : "";
    const char *attribute = attributeName ? attributeName : "";
    Serve(database);
    switch (current.pairs.Find(tag, attribute)) {
    case AttributeMemo::Answer::Found:
        return true;
    case AttributeMemo::Answer::NotFound:
        return false;
    case AttributeMemo::Answer::Unknown:
        break;
    }
    StatementUse use(database, PairStatement);
    use.Bind(1, tag);
    use.Bind(2, attribute);
    const int result = use.Step();
    const bool found = result == SQLITE_ROW;
    // A lock or a failing read may pass; the file's own answer, or a stop at
    // the limit, which would come again, is kept.
    if (found || result == SQLITE_DONE || current.budget.stopped)
        current.pairs.Remember(tag, attribute, found);
    return found;
}

void ForEachAttributeName(sqlite3 *database, const char *tagName,
    const std::function<void(const char *)> &row) {
    StatementUse use(database, ListStatement);
    use.Bind(1, tagName);
    use.ForEachRow(row);
}

void ForEachAttributeValue(sqlite3 *database, const char *tagName, const char *attributeName,
    const std::function<void(const char *)> &row) {
    StatementUse use(database, ValuesStatement);
    use.Bind(1, tagName);
    use.Bind(2, attributeName);
    use.ForEachRow(row);
}
