#include "reference/ReferenceDatabase.h"

#include <sqlite3.h>

#include <optional>

#include "reference/AttributeMemo.h"
#include "reference/StatementBudget.h"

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
// so that a crafted file cannot hang styling: a stopped statement counts as
// no row. The thread's processor time is the last guard, for a step that is
// slow in a way no other limit catches; the shipped file's answers take tens
// of microseconds, and the time allowed is a thousand times that, so that a
// sound file is never stopped by it, however the processor is shared (Windows
// counts a thread's time in ticks of about 16 ms, so this also spans ticks).
constexpr int statementMilliseconds = 50;
// The check at open reads and parses the whole schema, about 0.2 ms here,
// and comes first, paying for the library's start: under tools that run the
// code a hundred times slower (an instruction counter, which also translates
// every function the first time it runs) it takes 150 ms. A file refused
// there is not used until the next start, so it gets more, once per start.
constexpr int openMilliseconds = 250;
// No text, blob or row may be longer than this, about 70 times the longest
// value of the shipped file (147 bytes, its longest schema entry 163): a
// statement that meets a longer one fails instead of building or comparing it.
constexpr int lengthLimit = 10000;

// Comparing a name with an index entry reads the whole entry, whatever the
// length limit, so a crafted file with an entry of hundreds of megabytes
// would cost that much memory, and the time to read it, on every statement
// that passes it. All memory SQLite takes in the process (only this
// connection's, the library being the plug-in's own) is held under this;
// the shipped file's statements need well under a megabyte beside the page
// cache of 2 MB.
constexpr long long memoryLimit = 32LL * 1024 * 1024;

// The limit is only kept with memory statistics on, which the DLL's own
// build of the library turns off by default; they can be turned on only
// before the library starts, which the first open does.
void LimitMemory() {
    static bool statisticsAsked = false;
    if (!statisticsAsked) {
        statisticsAsked = true;
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1);
    }
    sqlite3_hard_heap_limit64(memoryLimit);
}

// A seek compares the name it looks for with index entries, and reads each
// entry it compares with whole, in one step of the virtual machine: an entry
// of 30 MB, under the memory limit, would cost tens of milliseconds on every
// seek, and a page of attributes seconds. While a statement runs, SQLite may
// take only this much memory beyond what it holds when the statement starts
// (the shipped file's statements take a few kilobytes, and the whole file is
// 250 KB), so such an entry fails at once for want of memory instead of
// being read; the limit before it is set back when the statement ends.
constexpr long long statementMemory = 768LL * 1024;

class StatementMemory {
public:
    StatementMemory() : before(sqlite3_hard_heap_limit64(-1)) {
        const long long bound = sqlite3_memory_used() + statementMemory;
        sqlite3_hard_heap_limit64(before > 0 && before < bound ? before : bound);
    }
    ~StatementMemory() { sqlite3_hard_heap_limit64(before); }
    StatementMemory(const StatementMemory &) = delete;
    StatementMemory &operator=(const StatementMemory &) = delete;

private:
    long long before;  // the limit outside the statement, or an outer one's
};

// The file is only ever read; a schema is not trusted to run functions with
// side effects, and the connection refuses what could change or corrupt the
// file behind SQLite's back, where the library is new enough to know them.
void Distrust(sqlite3 *database) {
    sqlite3_limit(database, SQLITE_LIMIT_LENGTH, lengthLimit);
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif
}

// The statements read these six tables on every styled attribute and every
// keystroke, so each that the file holds must store its rows: a view
// computes them on every read, a virtual table runs a module's code and a
// generated column evaluates its expression per row, any of which can cost
// seconds in a single step. A file with one of those under any of the names
// (compared as SQLite compares them, ASCII letters in either case) is not
// used. A missing table only makes the statements that read it give no row.
// A file that cannot be read even this far (not a database, a hot journal
// that a read-only connection cannot roll back, a schema too large to read)
// would fail every statement, again and again; it is not used either.
const char TableCheck[] =
    "SELECT count(*) FROM sqlite_master AS m"
    " WHERE m.type IN ('table', 'view')"
    " AND lower(m.name) IN ('tags', 'attributes', 'tagattributes', 'types', 'typeoptions', 'options')"
    " AND (m.type <> 'table' OR m.sql NOT LIKE 'CREATE TABLE %'"
    " OR EXISTS (SELECT 1 FROM pragma_table_xinfo(m.name) WHERE hidden <> 0))";

int RunFixed(sqlite3 *database, const char *text, long long &firstColumn) {
    sqlite3_stmt *statement = nullptr;
    int result = sqlite3_prepare_v2(database, text, -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW)
            firstColumn = sqlite3_column_int64(statement, 0);
        while (result == SQLITE_ROW)
            result = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    return result;
}

constexpr int maxStopsInARow = 3;

enum StatementKind { PairStatement, ListStatement, ValuesStatement, statementKinds };
const char *const statementTexts[statementKinds] = {AttributePairQuery, AttributeListQuery, AttributeValuesQuery};

// The statements, prepared once for the connection they serve, and what the
// pair statement answered on it. The plug-in holds one connection at a time;
// a call on another connection finalizes these first, and so does closing.
// A statement that cannot be prepared because of the file (no such tables,
// not a database), or that was stopped at its step limit a few times in a
// row, is not tried again on this connection; one that failed on a lock is.
struct Connection {
    sqlite3 *database = nullptr;
    sqlite3_stmt *statements[statementKinds] = {};
    bool unusable[statementKinds] = {};
    int stopsInARow[statementKinds] = {};
    StatementBudget budget;
    AttributeMemo pairs;
};

Connection current;
unsigned int closedConnections = 0;

void Release() {
    for (int kind = 0; kind < statementKinds; ++kind) {
        sqlite3_finalize(current.statements[kind]);
        current.statements[kind] = nullptr;
        current.unusable[kind] = false;
        current.stopsInARow[kind] = 0;
    }
    current.pairs.Clear();
    current.database = nullptr;
}

void Serve(sqlite3 *database) {
    if (current.database == database)
        return;
    Release();
    current.database = database;
    current.budget.Watch(database);
}

// Whether the file can be used. Only the schema is read: the statements read
// what they need when they need it, and time spent waiting for the disk is
// not the thread's processor time, so no statement is stopped for a cold
// file.
bool CheckAtOpen(sqlite3 *database) {
    StatementBudget budget = current.budget;  // on the statements' clock
    budget.Start(openMilliseconds);
    budget.Watch(database);
    long long others = -1;
    const bool usable = RunFixed(database, TableCheck, others) == SQLITE_DONE && others == 0;
    StatementBudget::Unwatch(database);
    return usable;
}

// Opens the file with the flags; a file that opens but cannot be used is
// closed at once, and database is left null.
bool OpenWith(const char *utf8Path, int flags, sqlite3 *&database) {
    database = nullptr;
    LimitMemory();
    if (sqlite3_open_v2(utf8Path, &database, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        database = nullptr;
        return false;
    }
    Distrust(database);
    if (!CheckAtOpen(database)) {
        sqlite3_close(database);
        database = nullptr;
    }
    return true;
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
    StatementUse(sqlite3 *database, StatementKind kind) : kind(kind) {
        if (!database)
            return;
        Serve(database);
        if (current.unusable[kind])
            return;
        current.budget.Start(statementMilliseconds);
        memory.emplace();
        sqlite3_stmt *&shared = current.statements[kind];
        if (shared && sqlite3_stmt_busy(shared)) {
            if (sqlite3_prepare_v2(database, statementTexts[kind], -1, &own, nullptr) != SQLITE_OK) {
                sqlite3_finalize(own);
                own = nullptr;
            }
            statement = own;
            return;
        }
        if (!shared) {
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
        if (statement)
            CountStop();
        if (own) {
            sqlite3_finalize(own);
        } else if (statement) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (current.unusable[kind]) {
                sqlite3_finalize(statement);
                current.statements[kind] = nullptr;
            }
        }
    }
    StatementUse(const StatementUse &) = delete;
    StatementUse &operator=(const StatementUse &) = delete;

    // The text is not copied: the caller's name must outlive the use.
    void Bind(int index, const char *name) {
        if (statement)
            sqlite3_bind_text(statement, index, name ? name : "", -1, SQLITE_STATIC);
    }

    int Step() { return lastResult = statement ? sqlite3_step(statement) : SQLITE_MISUSE; }
    bool NextRow() { return Step() == SQLITE_ROW; }

    // A NULL cell reaches the caller as empty text rather than a null pointer.
    const char *FirstColumn() {
        const unsigned char *text = sqlite3_column_text(statement, 0);
        return text ? reinterpret_cast<const char *>(text) : "";
    }

    // Whether the rows were the file's whole answer, one it would give again:
    // every row, or a stop at the step or length limit, or none because the
    // statement cannot run on this file; not an answer cut short by the
    // clock, a lock, a failing read or the memory limit.
    bool ForEachRow(const std::function<void(const char *)> &row) {
        if (!row)
            return false;
        while (NextRow())
            row(FirstColumn());
        return FileAnswered();
    }

    bool FileAnswered() const {
        if (!statement)
            return current.unusable[kind];
        return lastResult == SQLITE_DONE || lastResult == SQLITE_TOOBIG || current.budget.StoppedBySteps();
    }

private:
    // A file on which a statement is stopped at its step limit again and
    // again would cost each styling run and keystroke that much per question:
    // after a few stops in a row the statement is not run again on the
    // connection. One that runs to its end in between shows that a stop was
    // the question's and not the file's. A stop on the clock does not count:
    // a busy machine can cause several in a row.
    void CountStop() {
        int &stops = current.stopsInARow[kind];
        if (current.budget.StoppedBySteps()) {
            if (++stops >= maxStopsInARow)
                current.unusable[kind] = true;
        } else if (lastResult == SQLITE_ROW || lastResult == SQLITE_DONE) {
            stops = 0;
        }
    }

    StatementKind kind;
    sqlite3_stmt *statement = nullptr;
    sqlite3_stmt *own = nullptr;
    int lastResult = SQLITE_OK;
    std::optional<StatementMemory> memory;  // from the start until the statement is reset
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
    sqlite3 *database = nullptr;
    if (!OpenWith(utf8Path, SQLITE_OPEN_READONLY, database))
        OpenWith(utf8Path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, database);
    return database;
}

sqlite3 *OpenExistingReferenceDatabase(const char *utf8Path) {
    sqlite3 *database = nullptr;
    if (utf8Path)
        OpenWith(utf8Path, SQLITE_OPEN_READONLY, database);
    return database;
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

void UseStatementClock(long long (*clock)()) {
    current.budget.UseClock(clock);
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
    const bool found = use.Step() == SQLITE_ROW;
    // A lock or a failing read may pass, and so may a stop on the clock; the
    // file's own answer, which would come again, is kept.
    if (found || use.FileAnswered())
        current.pairs.Remember(tag, attribute, found);
    return found;
}

bool ForEachAttributeName(sqlite3 *database, const char *tagName,
    const std::function<void(const char *)> &row) {
    if (!database)
        return false;
    StatementUse use(database, ListStatement);
    use.Bind(1, tagName);
    return use.ForEachRow(row);
}

bool ForEachAttributeValue(sqlite3 *database, const char *tagName, const char *attributeName,
    const std::function<void(const char *)> &row) {
    if (!database)
        return false;
    StatementUse use(database, ValuesStatement);
    use.Bind(1, tagName);
    use.Bind(2, attributeName);
    return use.ForEachRow(row);
}
