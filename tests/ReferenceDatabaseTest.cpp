// The reference database's three statements against real SQLite files: the
// shipped database, and files that are missing, foreign, corrupt, locked or
// read-only. The plug-in must answer "no row" for every bad file, never crash
// and never change the file.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "reference/ReferenceDatabase.h"
#include "reference/StatementBudget.h"
#include "tests/support/ReferenceFiles.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const char ShippedDatabase[] = BRINDLEWICK_BINARY_DIR "/data/Brindlewick.db3";
const char ShippedTags[] = BRINDLEWICK_SOURCE_DIR "/data/reference-tags.tsv";

std::string ReadBytes(const fs::path &path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a database file with the test's own connection, not the code under test.
void WriteDatabase(const fs::path &path, const char *sql) {
    sqlite3 *database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

Texts AttributeNames(sqlite3 *database, const char *tag) {
    Texts names;
    ForEachAttributeName(database, tag, [&](const char *name) { names.push_back(name); });
    return names;
}

Texts AttributeValues(sqlite3 *database, const char *tag, const char *attribute) {
    Texts values;
    ForEachAttributeValue(database, tag, attribute, [&](const char *value) { values.push_back(value); });
    return values;
}

// Statements stay prepared between uses, but none may be left in the middle
// of a run, which would keep a read open on the file; there are never more
// than the three.
void ExpectNoStatementRunning(sqlite3 *database) {
    int count = 0;
    for (sqlite3_stmt *statement = sqlite3_next_stmt(database, nullptr); statement;
         statement = sqlite3_next_stmt(database, statement)) {
        EXPECT_FALSE(sqlite3_stmt_busy(statement)) << sqlite3_sql(statement);
        ++count;
    }
    EXPECT_LE(count, 3);
}

void ExpectNoRows(sqlite3 *database, const char *tag, const char *attribute) {
    EXPECT_FALSE(HasAttribute(database, tag, attribute));
    EXPECT_TRUE(AttributeNames(database, tag).empty());
    EXPECT_TRUE(AttributeValues(database, tag, attribute).empty());
}

// The standard schema with type 1 allowing x and y; the cases add the tag
// "cfx" and its attribute "a" of that type.
const std::string SmallSchema = std::string(ReferenceTables) +
    "INSERT INTO types VALUES (1);"
    "INSERT INTO options VALUES (1, 'y'), (2, 'x');"
    "INSERT INTO typeoptions VALUES (1, 1), (1, 2);";

// Every test gets its own directory; each file opened is compared byte for
// byte at the end, and no statement may be left running. The
// statements' clock stands still unless a test moves it, so that only the
// deterministic limits stop a statement.
class ReferenceDatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override {
        UseStatementClock(StillClock);
        std::string pattern = (fs::temp_directory_path() / "reference-db-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        UseStatementClock(nullptr);
        if (database)
            ExpectNoStatementRunning(database);
        CloseReferenceDatabase(database);
        if (!watched.empty()) {
            EXPECT_EQ(ReadBytes(watched), watchedBytes) << "the file was changed";
        }
        std::error_code ignored;
        fs::permissions(watched, fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(directory, ignored);
    }

    fs::path CopyOfShipped() {
        const fs::path copy = directory / "Brindlewick.db3";
        fs::copy_file(ShippedDatabase, copy);
        return copy;
    }

    // Opens the file and remembers its bytes to compare at the end.
    void Open(const fs::path &path) {
        watched = path;
        watchedBytes = ReadBytes(path);
        database = OpenReferenceDatabase(path.c_str());
    }

    fs::path directory;
    fs::path watched;
    std::string watchedBytes;
    sqlite3 *database = nullptr;
};

class ShippedDatabaseTest : public ReferenceDatabaseFiles {
protected:
    void SetUp() override {
        ReferenceDatabaseFiles::SetUp();
        ASSERT_TRUE(fs::exists(ShippedDatabase)) << "build the reference_db target first";
        Open(CopyOfShipped());
        ASSERT_NE(database, nullptr);
    }
};

TEST_F(ShippedDatabaseTest, AnswersWhetherATagHasAnAttribute) {
    const std::string longName(100000, 'a');
    const struct {
        const char *tag;
        const char *attribute;
        bool expected;
    } cases[] = {
        {"cfinclude", "template", true},
        {"cfinclude", "runonce", true},
        {"cfquery", "datasource", true},
        {"cfschedule", "result", true},
        {"cfschedule", "returnvariable", true},
        {"cfinclude", "datasource", false},
        {"cfinclude", "Template", false},
        {"CFINCLUDE", "template", false},
        {"cfelse", "template", false},
        {"cfinclude", "", false},
        {"", "", false},
        {nullptr, "template", false},
        {"cfinclude", nullptr, false},
        {"cfinclude' OR 1=1 --", "template", false},
        {longName.c_str(), "template", false},
        {"cfinclude", longName.c_str(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HasAttribute(database, c.tag, c.attribute), c.expected)
            << (c.tag ? std::string(c.tag).substr(0, 40) : "null") << " "
            << (c.attribute ? std::string(c.attribute).substr(0, 40) : "null");
}

TEST_F(ShippedDatabaseTest, ListsAttributeValuesSorted) {
    const struct {
        const char *tag;
        const char *attribute;
        Texts expected;
    } cases[] = {
        {"cfinclude", "runonce", {"false", "true"}},
        {"cfapplication", "clientmanagement", {"false", "true"}},
        {"cfquery", "dbtype", {"hql", "query"}},
        // No entry for the placeholder "(component name)".
        {"cffunction", "returntype",
            {"UUID", "any", "array", "binary", "boolean", "date", "guid", "numeric", "query", "string", "struct",
                "variablename", "void", "xml"}},
        {"cf_socialplugin", "type",
            {"activityfeed", "commentbox", "follow", "like", "likebox", "plusone", "subscribe", "tweet"}},
        {"cfformgroup", "type",
            {"accordion", "fieldset", "hbox", "hdividedbox", "horizontal", "page", "panel", "repeater",
                "tabnavigator", "tile", "vbox", "vdividedbox", "vertical"}},
        {"cfinclude", "template", {}},
        {"cfinclude", "RunOnce", {}},
        {"cfinclude", "nosuch", {}},
        {"cfelse", "runonce", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AttributeValues(database, c.tag, c.attribute), c.expected) << c.tag << " " << c.attribute;
}

TEST_F(ShippedDatabaseTest, ListsAttributeNamesSorted) {
    const Texts cfinclude = AttributeNames(database, "cfinclude");
    EXPECT_EQ(cfinclude, (Texts{"runonce", "template"}));

    const Texts cfquery = AttributeNames(database, "cfquery");
    EXPECT_TRUE(std::is_sorted(cfquery.begin(), cfquery.end()));
    EXPECT_EQ(std::adjacent_find(cfquery.begin(), cfquery.end()), cfquery.end());
    for (const char *name : {"datasource", "name", "dbtype", "result", "cachedwithin"})
        EXPECT_NE(std::find(cfquery.begin(), cfquery.end(), name), cfquery.end()) << name;

    for (const char *tag : {"cfelse", "cfif", "CFQUERY", "nosuch", ""})
        EXPECT_TRUE(AttributeNames(database, tag).empty()) << tag;
}

// The data file's tag lines are not indented; attribute lines start with a
// tab and their first field is the name.
std::map<std::string, Texts> TagsOfDataFile() {
    std::map<std::string, Texts> tags;
    std::ifstream input(ShippedTags);
    std::string line, tag;
    while (std::getline(input, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != '\t')
            tags[tag = line];
        else
            tags[tag].push_back(line.substr(1, line.find('\t', 1) - 1));
    }
    return tags;
}

TEST_F(ShippedDatabaseTest, HoldsEveryTagAndAttributeOfTheDataFile) {
    const std::map<std::string, Texts> tags = TagsOfDataFile();
    ASSERT_GT(tags.size(), 100u);
    for (auto [tag, expected] : tags) {
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(AttributeNames(database, tag.c_str()), expected) << tag;
        for (const std::string &attribute : expected)
            EXPECT_TRUE(HasAttribute(database, tag.c_str(), attribute.c_str())) << tag << " " << attribute;
    }
}

// Each statement runs on every keystroke or styled attribute, so none may
// walk a whole table.
TEST_F(ShippedDatabaseTest, RunsEveryStatementAsIndexLookups) {
    for (const char *query : {AttributePairQuery, AttributeListQuery, AttributeValuesQuery}) {
        sqlite3_stmt *plan = nullptr;
        const std::string explain = std::string("EXPLAIN QUERY PLAN ") + query;
        ASSERT_EQ(sqlite3_prepare_v2(database, explain.c_str(), -1, &plan, nullptr), SQLITE_OK) << query;
        int steps = 0;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const std::string detail = reinterpret_cast<const char *>(sqlite3_column_text(plan, 3));
            EXPECT_NE(detail.rfind("SCAN", 0), 0u) << query << "\n  " << detail;
            ++steps;
        }
        sqlite3_finalize(plan);
        EXPECT_GT(steps, 0) << query;
    }
}

// Pages the connection has read from the file so far.
int PagesRead(sqlite3 *database) {
    int misses = 0;
    int highest = 0;
    sqlite3_db_status(database, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    return misses;
}

// Opening reads the schema and nothing more, whatever the file's size: the
// statements read their pages when they need them, and a wait for the disk
// is not the thread's processor time, so nothing is stopped for it. Every
// answer of the shipped file then costs a few pages more, each read once.
TEST_F(ShippedDatabaseTest, OpenReadsOnlyTheSchemaAndAnswersReadEachPageOnce) {
    EXPECT_LE(PagesRead(database), 2);
    for (const auto &[tag, expected] : TagsOfDataFile()) {
        AttributeNames(database, tag.c_str());
        for (const std::string &attribute : expected) {
            HasAttribute(database, tag.c_str(), attribute.c_str());
            AttributeValues(database, tag.c_str(), attribute.c_str());
        }
    }
    const int fileSize = static_cast<int>(fs::file_size(watched));
    EXPECT_LE(PagesRead(database), fileSize / 4096);
}

TEST_F(ShippedDatabaseTest, ResetsTheStatementWhenARowHandlerThrows) {
    const auto stop = [](const char *) { throw std::runtime_error("stop"); };
    EXPECT_THROW(ForEachAttributeName(database, "cfquery", stop), std::runtime_error);
    EXPECT_THROW(ForEachAttributeValue(database, "cfinclude", "runonce", stop), std::runtime_error);
    ExpectNoStatementRunning(database);
    EXPECT_EQ(AttributeNames(database, "cfinclude"), (Texts{"runonce", "template"}));
    EXPECT_EQ(AttributeValues(database, "cfinclude", "runonce"), (Texts{"false", "true"}));
}

// A row handler that asks again while its own statement is still running
// gets full answers to both questions.
TEST_F(ShippedDatabaseTest, AnswersAQuestionAskedFromARowHandler) {
    Texts inner;
    Texts outer;
    ForEachAttributeName(database, "cfinclude", [&](const char *name) {
        outer.push_back(name);
        inner = AttributeNames(database, "cfinclude");
    });
    EXPECT_EQ(outer, (Texts{"runonce", "template"}));
    EXPECT_EQ(inner, (Texts{"runonce", "template"}));
    ExpectNoStatementRunning(database);
}

// Styling asks the same pairs on every run: each is put to the file once,
// and each statement is prepared once for the connection.
TEST_F(ShippedDatabaseTest, PutsEachPairToTheFileOnce) {
    for (int round = 0; round < 50; ++round) {
        EXPECT_TRUE(HasAttribute(database, "cfinclude", "template"));
        EXPECT_FALSE(HasAttribute(database, "cfinclude", "datasource"));
        EXPECT_EQ(AttributeNames(database, "cfinclude").size(), 2u);
    }
    int pairRuns = -1;
    int listRuns = -1;
    for (sqlite3_stmt *statement = sqlite3_next_stmt(database, nullptr); statement;
         statement = sqlite3_next_stmt(database, statement)) {
        const int runs = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_RUN, 0);
        if (std::strcmp(sqlite3_sql(statement), AttributePairQuery) == 0)
            pairRuns = runs;
        else if (std::strcmp(sqlite3_sql(statement), AttributeListQuery) == 0)
            listRuns = runs;
    }
    EXPECT_EQ(pairRuns, 2);
    EXPECT_EQ(listRuns, 50);
}

TEST_F(ReferenceDatabaseFiles, NullConnectionYieldsNoRows) {
    ExpectNoRows(nullptr, "cfinclude", "template");
    EXPECT_EQ(OpenReferenceDatabase(nullptr), nullptr);
    CloseReferenceDatabase(nullptr);
}

TEST_F(ReferenceDatabaseFiles, MissingFileIsCreatedEmptyAndYieldsNoRows) {
    const fs::path path = directory / "Brindlewick.db3";
    database = OpenReferenceDatabase(path.c_str());
    ASSERT_NE(database, nullptr);
    ExpectNoRows(database, "cfinclude", "template");
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

std::string RandomBytes(std::size_t size) {
    std::mt19937 generator(20240521);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}

// Files the plug-in may meet in place of its database. Open may succeed or
// fail; either way nothing is found and the file stays as it was.
TEST_F(ReferenceDatabaseFiles, UnusableFilesYieldNoRowsAndStayUnchanged) {
    const std::string namesInCapitals = std::string(ReferenceTables) +
        "INSERT INTO tags VALUES (1, 'CFInclude'); INSERT INTO attributes VALUES (1, 'Template', 1);"
        "INSERT INTO tagattributes VALUES (1, 1); INSERT INTO types VALUES (1);"
        "INSERT INTO options VALUES (1, 'a.cfm'); INSERT INTO typeoptions VALUES (1, 1);";
    const struct {
        const char *name;
        const char *sql;
        std::string bytes;
    } cases[] = {
        {"without the tables", "CREATE TABLE other (id INTEGER); INSERT INTO other VALUES (1);", ""},
        {"another schema",
            "CREATE TABLE tags (tag TEXT); CREATE TABLE attributes (attribute TEXT);"
            "CREATE TABLE tagattributes (tag TEXT, attribute TEXT);"
            "INSERT INTO tags VALUES ('cfinclude'); INSERT INTO attributes VALUES ('template');"
            "INSERT INTO tagattributes VALUES ('cfinclude', 'template');",
            ""},
        {"names in capitals", namesInCapitals.c_str(), ""},
        {"random bytes", nullptr, RandomBytes(8192)},
        {"a database header over random bytes", nullptr,
            std::string("SQLite format 3", 16) + RandomBytes(8192 - 16)},
        {"empty", nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = directory / (std::string(c.name) + ".db3");
        if (c.sql)
            WriteDatabase(path, c.sql);
        else
            WriteBytes(path, c.bytes);
        const std::string before = ReadBytes(path);
        sqlite3 *file = OpenReferenceDatabase(path.c_str());
        ExpectNoRows(file, "cfinclude", "template");
        if (file)
            ExpectNoStatementRunning(file);
        CloseReferenceDatabase(file);
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST_F(ReferenceDatabaseFiles, DuplicatedPairAnswersYesAndListsTwice) {
    const fs::path path = directory / "duplicated.db3";
    WriteDatabase(path, (SmallSchema +
        "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO attributes VALUES (1, 'a', 1);"
        "INSERT INTO tagattributes VALUES (1, 1), (1, 1);").c_str());
    Open(path);
    EXPECT_TRUE(HasAttribute(database, "cfx", "a"));
    EXPECT_EQ(AttributeNames(database, "cfx"), (Texts{"a", "a"}));
    EXPECT_EQ(AttributeValues(database, "cfx", "a"), (Texts{"x", "x", "y", "y"}));
}

TEST_F(ReferenceDatabaseFiles, NullCellsReachTheCallerAsEmptyText) {
    const fs::path path = directory / "nulls.db3";
    WriteDatabase(path, (SmallSchema +
        "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO attributes VALUES (1, 'a', 1), (2, NULL, 1);"
        "INSERT INTO tagattributes VALUES (1, 1), (1, 2); UPDATE options SET value = NULL WHERE id = 2;").c_str());
    Open(path);
    EXPECT_EQ(AttributeNames(database, "cfx"), (Texts{"", "a"}));
    EXPECT_EQ(AttributeValues(database, "cfx", "a"), (Texts{"", "y"}));
}

TEST_F(ReferenceDatabaseFiles, ReadOnlyFileIsReadAndLeftUnchanged) {
    const fs::path path = CopyOfShipped();
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Open(path);
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(HasAttribute(database, "cfinclude", "template"));
    EXPECT_EQ(AttributeValues(database, "cfinclude", "runonce"), (Texts{"false", "true"}));
}

// Another connection writing the file holds an exclusive lock: the statements
// give up at once instead of waiting, both before the schema was ever read
// (the prepare fails) and after (the step fails). What the lock kept from
// being read is asked again once it is gone; a pair answered before it is
// answered as before.
TEST_F(ReferenceDatabaseFiles, LockedFileYieldsNoRowsUntilTheLockIsGone) {
    for (const bool schemaRead : {false, true}) {
        SCOPED_TRACE(schemaRead ? "schema already read" : "schema not yet read");
        const fs::path path = CopyOfShipped();
        Open(path);
        ASSERT_NE(database, nullptr);
        if (schemaRead) {
            ASSERT_TRUE(HasAttribute(database, "cfinclude", "template"));
        }
        sqlite3 *writer = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        ExpectNoRows(database, "cfinclude", "runonce");
        EXPECT_EQ(HasAttribute(database, "cfinclude", "template"), schemaRead);
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        EXPECT_TRUE(HasAttribute(database, "cfinclude", "runonce"));
        EXPECT_TRUE(HasAttribute(database, "cfinclude", "template"));
        EXPECT_EQ(AttributeNames(database, "cfinclude"), (Texts{"runonce", "template"}));
        CloseReferenceDatabase(database);
        database = nullptr;
        EXPECT_EQ(ReadBytes(path), watchedBytes);
        fs::remove(path);
        watched.clear();
    }
}

// The schema page is sound, so the statements prepare, but the pages holding
// the rows are garbage: the step fails, and that is no row either.
TEST_F(ReferenceDatabaseFiles, CorruptRowsYieldNoRows) {
    const fs::path path = directory / "corrupt.db3";
    WriteDatabase(path, (std::string("PRAGMA page_size = 1024;") + SmallSchema +
        "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO attributes VALUES (1, 'a', 1);"
        "INSERT INTO tagattributes VALUES (1, 1);").c_str());
    const std::string sound = ReadBytes(path);
    ASSERT_GT(sound.size(), 1024u);
    WriteBytes(path, sound.substr(0, 1024) + RandomBytes(sound.size() - 1024));
    Open(path);
    ASSERT_NE(database, nullptr);
    ExpectNoRows(database, "cfx", "a");
}

// A file that exists is only read. Beside this one lies the hot journal of a
// writer that stopped in the middle of a transaction, after part of it had
// reached the file: a connection that may write would roll it back into the
// file and delete it. A read-only connection cannot, so every statement on it
// would fail, and be prepared again, on every call: the file is found
// unreadable at open and not used, and both files stay as they are, whether
// the file itself may be written or not.
TEST_F(ReferenceDatabaseFiles, FileWithAHotJournalIsNotUsedAndStaysAsItIs) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only file" : "writable file");
        const fs::path original = CopyOfShipped();
        const fs::path path = directory / "interrupted.db3";
        const fs::path journal = directory / "interrupted.db3-journal";
        sqlite3 *writer = nullptr;
        ASSERT_EQ(sqlite3_open(original.c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, "PRAGMA cache_size = 1; BEGIN; UPDATE attributes SET name = upper(name);",
                      nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(fs::exists(original.string() + "-journal"));
        fs::copy_file(original, path);
        fs::copy_file(original.string() + "-journal", journal);
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        const std::string bytes = ReadBytes(path);
        const std::string journalBytes = ReadBytes(journal);
        ASSERT_NE(bytes, ReadBytes(original)) << "the copy should hold part of the transaction";
        if (readOnly)
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

        EXPECT_EQ(OpenReferenceDatabase(path.c_str()), nullptr);
        EXPECT_EQ(OpenExistingReferenceDatabase(path.c_str()), nullptr);
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_TRUE(fs::exists(journal));
        EXPECT_EQ(ReadBytes(journal), journalBytes);
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        for (const fs::path &file : {original, path, journal})
            fs::remove(file);
    }
}

// The statements read six tables for every styled attribute and every
// keystroke, so a view in place of any of them, whose rows are computed on
// every read, a virtual table, which runs a module's code, or a generated
// column, whose expression is evaluated per row, makes the file unusable,
// whatever the case of the name; an index or a trigger of the same name, or
// a stored table named in capitals, does not.
TEST_F(ReferenceDatabaseFiles, FileWithAViewInPlaceOfATableIsNotUsed) {
    const std::string storedTags = "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
                                   "INSERT INTO tags VALUES (1, 'cfx');";
    const std::string storedAttributes = "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
                                         "INSERT INTO attributes VALUES (1, 'a', 0);";
    const std::string storedPairs = "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
                                    "INSERT INTO tagattributes VALUES (1, 1);";
    const std::string storedValues = "CREATE TABLE types (id INTEGER PRIMARY KEY);"
                                     "CREATE TABLE typeoptions (typeid INTEGER, optionid INTEGER);"
                                     "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT);";
    const struct {
        const char *name;
        std::string sql;
        bool usable;
    } cases[] = {
        {"tags as a view", "CREATE VIEW tags AS SELECT 1 AS id, 'cfx' AS name;" + storedAttributes + storedPairs,
            false},
        {"tags as a view that recurses without end",
            "CREATE VIEW tags AS WITH RECURSIVE r(id, name) AS (SELECT 1, 'cfx' UNION ALL SELECT id + 1, name FROM r)"
            " SELECT id, name FROM r;" + storedAttributes + storedPairs,
            false},
        {"attributes as a view building a long text per row",
            storedTags + "CREATE TABLE stored (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
            "INSERT INTO stored VALUES (1, 'a', 0);"
            "CREATE VIEW attributes AS SELECT id, name || substr(printf('%.*c', 200000, 'x'), 1, 0) AS name, typeid"
            " FROM stored;" + storedPairs,
            false},
        {"tagattributes as a view", storedTags + storedAttributes +
            "CREATE VIEW tagattributes AS SELECT 1 AS tagid, 1 AS attributeid;",
            false},
        {"a view recorded as a table",
            "CREATE VIEW tags AS SELECT 1 AS id, 'cfx' AS name;" + storedAttributes + storedPairs +
            "PRAGMA writable_schema = ON; UPDATE sqlite_master SET type = 'table' WHERE name = 'tags';"
            "PRAGMA writable_schema = OFF;",
            false},
        {"stored tables", storedTags + storedAttributes + storedPairs, true},
        {"all six as stored tables", storedTags + storedAttributes + storedPairs + storedValues, true},
        {"a view named Tags", "CREATE VIEW Tags AS SELECT 1 AS id, 'cfx' AS name;" + storedAttributes + storedPairs,
            false},
        {"types as a view", storedTags + storedAttributes + storedPairs + "CREATE VIEW types AS SELECT 1 AS id;",
            false},
        {"typeoptions as a view named in capitals", storedTags + storedAttributes + storedPairs +
            "CREATE VIEW TypeOptions AS SELECT 1 AS typeid, 1 AS optionid;",
            false},
        {"options as a view", storedTags + storedAttributes + storedPairs +
            "CREATE VIEW options AS SELECT 1 AS id, 'x' AS value;",
            false},
        {"attributes with names computed slowly", storedTags + storedPairs +
            "CREATE TABLE attributes (id INTEGER PRIMARY KEY, typeid INTEGER, name TEXT GENERATED ALWAYS AS"
            " ('a' || substr(instr(printf('%.*c', 9000 + id % 7, 'x'), 'y'), 1, 0)) VIRTUAL);"
            "INSERT INTO attributes (id, typeid) VALUES (1, 0);",
            false},
        {"options with a stored generated column", storedTags + storedAttributes + storedPairs +
            "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT,"
            " shown TEXT GENERATED ALWAYS AS (upper(value)) STORED);",
            false},
        {"options as a virtual table", storedTags + storedAttributes + storedPairs +
            "CREATE VIRTUAL TABLE options USING fts4(id, value);",
            false},
        {"tags as a virtual table", "CREATE VIRTUAL TABLE tags USING fts4(id, name);"
            "INSERT INTO tags VALUES (1, 'cfx');" + storedAttributes + storedPairs,
            false},
        {"stored tables named in capitals",
            "CREATE TABLE Tags (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO Tags VALUES (1, 'cfx');"
            "CREATE TABLE ATTRIBUTES (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
            "INSERT INTO ATTRIBUTES VALUES (1, 'a', 0);" + storedPairs,
            true},
        {"stored tables with an index and a trigger named like one",
            storedTags + storedAttributes + storedPairs +
            "CREATE TABLE other (x); CREATE INDEX tagattributes_index ON other(x);"
            "CREATE TRIGGER tags AFTER INSERT ON other BEGIN SELECT 1; END;",
            true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The module that the virtual table needs is not in every build of SQLite.
        if (c.sql.find("fts4") != std::string::npos && !sqlite3_compileoption_used("ENABLE_FTS4"))
            continue;
        const fs::path path = directory / (std::string(c.name) + ".db3");
        WriteDatabase(path, c.sql.c_str());
        const std::string before = ReadBytes(path);
        sqlite3 *file = OpenReferenceDatabase(path.c_str());
        EXPECT_EQ(file != nullptr, c.usable);
        EXPECT_EQ(HasAttribute(file, "cfx", "a"), c.usable);
        CloseReferenceDatabase(file);
        sqlite3 *existing = OpenExistingReferenceDatabase(path.c_str());
        EXPECT_EQ(existing != nullptr, c.usable);
        CloseReferenceDatabase(existing);
        EXPECT_EQ(ReadBytes(path), before);
    }
}

// No value longer than the length limit (10,000 bytes, about 70 times the
// shipped file's longest) is read or built: a statement that meets one gives
// no row, and a name that long is never found, even where the file holds it.
// A value within it (a sorted row holds a little more than the value) is
// read as any other.
TEST_F(ReferenceDatabaseFiles, ValuesPastTheLengthLimitGiveNoRows) {
    for (const int length : {9000, 10001}) {
        SCOPED_TRACE(length);
        const std::string sql = std::string(
            "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
            "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
            "CREATE TABLE types (id INTEGER PRIMARY KEY);"
            "CREATE TABLE typeoptions (typeid INTEGER, optionid INTEGER);"
            "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO tagattributes VALUES (1, 1), (1, 2);"
            "INSERT INTO types VALUES (1); INSERT INTO typeoptions VALUES (1, 1), (1, 2);"
            "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
            "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT);") +
            "INSERT INTO attributes VALUES (1, 'a', 1), (2, printf('%.*c', " + std::to_string(length) + ", 'n'), 1);"
            "INSERT INTO options VALUES (1, 'x'), (2, printf('%.*c', " + std::to_string(length) + ", 'v'));";
        const std::string longName(length, 'n');
        const std::string longValue(length, 'v');
        const bool read = length <= 10000;
        const fs::path path = directory / ("long " + std::to_string(length) + ".db3");
        WriteDatabase(path, sql.c_str());
        sqlite3 *file = OpenReferenceDatabase(path.c_str());
        ASSERT_NE(file, nullptr);
        // Compared whole, so that a failure does not print the long texts.
        EXPECT_TRUE(AttributeNames(file, "cfx") == (read ? Texts{"a", longName} : Texts{}));
        EXPECT_TRUE(AttributeValues(file, "cfx", "a") == (read ? Texts{longValue, "x"} : Texts{}));
        EXPECT_EQ(HasAttribute(file, "cfx", longName.c_str()), read);
        ExpectNoStatementRunning(file);
        CloseReferenceDatabase(file);
    }
}

// The check at open reads the schema only, also of a file far larger than
// the connection's cache, and the first statement reads only what it needs.
TEST_F(ReferenceDatabaseFiles, OpeningALargeFileReadsOnlyTheSchema) {
    const fs::path path = directory / "large.db3";
    WriteDatabase(path, (SmallSchema +
        "CREATE INDEX tag_names ON tags(name); CREATE INDEX tag_attributes ON tagattributes(tagid, attributeid);"
        "INSERT INTO tags VALUES (1, 'cfx');"
        "INSERT INTO attributes WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 100000)"
        " SELECT i, printf('a%d-%.*c', i, 60, 'x'), 1 FROM r;"
        "INSERT INTO tagattributes SELECT 1, id FROM attributes;").c_str());
    ASSERT_GT(fs::file_size(path), 4u << 20);
    Open(path);
    ASSERT_NE(database, nullptr);
    EXPECT_LE(PagesRead(database), 2);
    EXPECT_FALSE(HasAttribute(database, "cfy", "a1"));
    EXPECT_LE(PagesRead(database), 10);
}

// The connection holds no value past its length limit and distrusts the
// file's schema, where the library knows these settings.
TEST_F(ShippedDatabaseTest, ConnectionIsBoundedAndDistrustsTheSchema) {
    EXPECT_EQ(sqlite3_limit(database, SQLITE_LIMIT_LENGTH, -1), 10000);
    int defensive = -1;
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    EXPECT_EQ(defensive, 1);
    int trusted = -1;
    sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
    EXPECT_EQ(trusted, 0);
}

// Indexed as the shipped file is, the statements start from the index of tag
// names, where the seek for "cfx" compares it with a long entry, which SQLite
// reads whole whatever the length limit, in one step. An entry past the
// memory limit (32 MB), or past what one statement may take beyond what
// SQLite holds (768 KB), would cost that much memory and the time to read it
// on every seek: the statements give no row instead. The test's own
// connection builds the file without the limit, which the next open sets
// again.
TEST_F(ReferenceDatabaseFiles, IndexEntriesPastTheMemoryLimitGiveNoRows) {
    for (const int length : {40000000, 2000000}) {
        SCOPED_TRACE(length);
        const fs::path path = directory / ("long-entry-" + std::to_string(length) + ".db3");
        sqlite3_hard_heap_limit64(0);
        WriteDatabase(path, (SmallSchema +
            "CREATE INDEX tag_names ON tags(name); CREATE INDEX tag_attributes ON tagattributes(tagid, attributeid);"
            "INSERT INTO tags VALUES (1, 'cfx'), (2, printf('%.*c', " + std::to_string(length) + ", 'c'));"
            "INSERT INTO attributes VALUES (1, 'a', 1); INSERT INTO tagattributes VALUES (1, 1);").c_str());
        sqlite3 *file = OpenReferenceDatabase(path.c_str());
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(AttributeNames(file, "cfx").empty());
        EXPECT_TRUE(AttributeValues(file, "cfx", "a").empty());
        EXPECT_FALSE(HasAttribute(file, "cfx", "a"));
        ExpectNoStatementRunning(file);
        CloseReferenceDatabase(file);
    }
}

// A stop on the clock gives no row, but it says nothing of the file: the
// answer is neither remembered nor kept from being asked again, and once the
// clock allows it, the file answers in full.
TEST_F(ReferenceDatabaseFiles, StatementsStoppedOnTheClockAreAskedAgain) {
    Open(CopyOfShipped());
    ASSERT_NE(database, nullptr);
    UseStatementClock(LeapingClock);
    for (int round = 0; round < 5; ++round) {
        EXPECT_FALSE(HasAttribute(database, "cfinclude", "template"));
        EXPECT_FALSE(ForEachAttributeName(database, "cfinclude", [](const char *) {}));
        EXPECT_FALSE(ForEachAttributeValue(database, "cfinclude", "runonce", [](const char *) {}));
    }
    UseStatementClock(StillClock);
    EXPECT_TRUE(HasAttribute(database, "cfinclude", "template"));
    EXPECT_EQ(AttributeNames(database, "cfinclude"), (Texts{"runonce", "template"}));
    EXPECT_EQ(AttributeValues(database, "cfinclude", "runonce"), (Texts{"false", "true"}));
    EXPECT_TRUE(ForEachAttributeName(database, "cfinclude", [](const char *) {}));
    EXPECT_TRUE(ForEachAttributeValue(database, "cfinclude", "template", [](const char *) {}));
}

// The check at open runs on the same clock; stopped on it, the file is not
// used at this open, and a later one uses it.
TEST_F(ReferenceDatabaseFiles, OpenStoppedOnTheClockLeavesTheFileForTheNextOpen) {
    const fs::path path = CopyOfShipped();
    UseStatementClock(LeapingClock);
    sqlite3 *file = OpenReferenceDatabase(path.c_str());
    EXPECT_EQ(file, nullptr);
    CloseReferenceDatabase(file);
    UseStatementClock(StillClock);
    Open(path);
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(HasAttribute(database, "cfinclude", "template"));
}

// The clock the statements use by default is the thread's processor time:
// it stands still while the thread sleeps, however long, and moves while it
// works.
TEST(StatementClock, CountsTheThreadsOwnProcessorTime) {
    const long long beforeSleep = StatementBudget::ThreadTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(StatementBudget::ThreadTime() - beforeSleep, 100000);
    const long long beforeWork = StatementBudget::ThreadTime();
    volatile unsigned sink = 0;
    while (StatementBudget::ThreadTime() - beforeWork < 2000)
        for (int i = 0; i < 100000; ++i)
            sink = sink + i;
    EXPECT_GE(StatementBudget::ThreadTime() - beforeWork, 2000);
}

// A statement stopped at the step limit on every question (a tag with
// 200,000 attributes, which the statements walk) would cost each styling run
// that much for every distinct attribute: after three stops in a row it is
// not run again on the connection. Stops with answers in between go on being
// asked. A stop on the clock, which a busy machine could cause if the clock
// counted its time, is no stop of the file's: it neither counts nor breaks
// the row of stops.
TEST_F(ReferenceDatabaseFiles, StatementsStoppedThreeTimesInARowAtTheStepLimitAreNoLongerRun) {
    const std::string manyRows = SmallSchema +
        "CREATE INDEX tag_names ON tags(name); CREATE INDEX tag_attributes ON tagattributes(tagid, attributeid);"
        "INSERT INTO tags VALUES (1, 'cfx'), (2, 'cfy');"
        "INSERT INTO attributes WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 200000)"
        " SELECT i, 'a' || i, 1 FROM r;"
        "INSERT INTO attributes VALUES (0, 'b', 1);"
        "INSERT INTO tagattributes SELECT 1, id FROM attributes WHERE id > 0; INSERT INTO tagattributes VALUES (2, 0);";
    WriteDatabase(directory / "many rows.db3", manyRows.c_str());
    const struct {
        const char *name;
        int leapsFrom, leapsTo;  // the questions asked on the leaping clock
        int expected;            // starts of each statement
    } cases[] = {
        {"every stop at the step limit", 0, 0, 3},
        {"stops on the clock between them", 2, 7, 8},
        {"every stop on the clock", 0, 20, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3 *file = OpenReferenceDatabase((directory / "many rows.db3").c_str());
        ASSERT_NE(file, nullptr);
        std::map<std::string, int> &starts = CountStarts(file);
        for (int question = 0; question < 20; ++question) {
            UseStatementClock(question >= c.leapsFrom && question < c.leapsTo ? LeapingClock : StillClock);
            const std::string attribute = "c" + std::to_string(question);
            EXPECT_FALSE(HasAttribute(file, "cfx", attribute.c_str()));
            EXPECT_TRUE(AttributeNames(file, "cfx").empty());
            EXPECT_TRUE(AttributeValues(file, "cfx", attribute.c_str()).empty());
        }
        UseStatementClock(StillClock);
        for (const char *query : {AttributePairQuery, AttributeListQuery, AttributeValuesQuery})
            EXPECT_EQ(starts[query], c.expected) << query;
        StopCounting(file);
        CloseReferenceDatabase(file);
    }

    sqlite3 *file = OpenReferenceDatabase((directory / "many rows.db3").c_str());
    ASSERT_NE(file, nullptr);
    std::map<std::string, int> &starts = CountStarts(file);
    for (int question = 0; question < 10; ++question) {
        EXPECT_TRUE(AttributeNames(file, "cfx").empty());
        EXPECT_EQ(AttributeNames(file, "cfy"), (Texts{"b"}));
    }
    EXPECT_EQ(starts[AttributeListQuery], 20);
    StopCounting(file);
    CloseReferenceDatabase(file);
}

// Files built to make the statements run for ever, or to be absurdly large.
// Each opens, answers within the statement step limit and leaves no
// statement running; a stopped answer counts as no row and, as it would stop
// again, is not asked of the file again.
TEST_F(ReferenceDatabaseFiles, CraftedFilesAnswerWithinTheStepLimit) {
    // 200,000 attributes of one tag, indexed as the shipped file is, and
    // names of 100,000 characters, past the length limit, so never found.
    // The statement's plan walks all the tag's attributes, several steps
    // each, so for that tag it is stopped.
    const std::string huge = SmallSchema +
        "CREATE INDEX tag_names ON tags(name); CREATE INDEX attribute_names ON attributes(name);"
        "CREATE INDEX tag_attributes ON tagattributes(tagid, attributeid);"
        "INSERT INTO tags VALUES (1, 'cfx'), (2, printf('%.*c', 100000, 'n'));"
        "INSERT INTO attributes WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 200000)"
        " SELECT i, 'a' || i, 1 FROM r;"
        "INSERT INTO attributes VALUES (0, printf('%.*c', 100000, 'v'), 1);"
        "INSERT INTO tagattributes SELECT 1, id FROM attributes; INSERT INTO tagattributes VALUES (2, 0);";
    const std::string longTag(100000, 'n');
    const std::string longAttribute(100000, 'v');
    struct Case {
        const char *name;
        const char *tag;
        const char *attribute;
        bool expected;
    };
    const Case cases[] = {
        {"200,000 rows", "cfx", "a199999", false},
        {"names of 100,000 characters", longTag.c_str(), longAttribute.c_str(), false},
    };
    const fs::path path = directory / "huge.db3";
    WriteDatabase(path, huge.c_str());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3 *file = OpenReferenceDatabase(path.c_str());
        ASSERT_NE(file, nullptr);
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(HasAttribute(file, c.tag, c.attribute), c.expected);
        EXPECT_FALSE(HasAttribute(file, c.tag, "nosuch"));
        ForEachAttributeName(file, c.tag, [](const char *) {});
        ForEachAttributeValue(file, c.tag, c.attribute, [](const char *) {});
        ExpectNoStatementRunning(file);
        CloseReferenceDatabase(file);
    }
}

// The process holds one connection at a time, but each call names the one it
// asks: a call on another connection is answered from that one's file, and
// nothing remembered of the first leaks into it.
TEST_F(ReferenceDatabaseFiles, EachConnectionAnswersFromItsOwnFile) {
    const fs::path first = directory / "first.db3";
    const fs::path second = directory / "second.db3";
    WriteDatabase(first, (SmallSchema +
        "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO attributes VALUES (1, 'a', 1);"
        "INSERT INTO tagattributes VALUES (1, 1);").c_str());
    WriteDatabase(second, (SmallSchema +
        "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO attributes VALUES (1, 'b', 1);"
        "INSERT INTO tagattributes VALUES (1, 1);").c_str());
    sqlite3 *one = OpenReferenceDatabase(first.c_str());
    sqlite3 *two = OpenReferenceDatabase(second.c_str());
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(HasAttribute(one, "cfx", "a"));
        EXPECT_FALSE(HasAttribute(one, "cfx", "b"));
        EXPECT_FALSE(HasAttribute(two, "cfx", "a"));
        EXPECT_TRUE(HasAttribute(two, "cfx", "b"));
        EXPECT_EQ(AttributeNames(one, "cfx"), (Texts{"a"}));
        EXPECT_EQ(AttributeNames(two, "cfx"), (Texts{"b"}));
    }
    CloseReferenceDatabase(one);
    CloseReferenceDatabase(two);
    // Reopened, the file is read afresh.
    database = OpenReferenceDatabase(first.c_str());
    EXPECT_TRUE(HasAttribute(database, "cfx", "a"));
}

} // namespace
