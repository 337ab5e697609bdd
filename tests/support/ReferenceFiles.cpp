/*
 * Supplies test fixtures: a schema as SQL text, two clocks, and a trace callback that tallies
 * started statements in one static map, so a new CountStarts call empties the counts of the one
 * before.
 */
#include "tests/support/ReferenceFiles.h"

#include <sqlite3.h>

const char ReferenceTables[] =
    "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
    "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
    "CREATE TABLE types (id INTEGER PRIMARY KEY);"
    "CREATE TABLE typeoptions (typeid INTEGER, optionid INTEGER);"
    "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT);";

long long StillClock() {
    return 0;
}

long long LeapingClock() {
    // Kept between calls, so readings run 1000000, 2000000, 3000000 and do not restart for the
    // next test.
    static long long now = 0;
    return now += 1000000;
}

std::map<std::string, int> &CountStarts(sqlite3 *database) {
    static std::map<std::string, int> starts;
    starts.clear();
    sqlite3_trace_v2(database, SQLITE_TRACE_STMT,
        [](unsigned, void *, void *statement, void *) {
            // sqlite3_sql leaves placeholders unexpanded, so runs with different bindings share
            // one entry.
            ++starts[sqlite3_sql(static_cast<sqlite3_stmt *>(statement))];
            return 0;
        },
        nullptr);
    return starts;
}

void StopCounting(sqlite3 *database) {
    sqlite3_trace_v2(database, 0, nullptr, nullptr);
}
