// The attribute and value lists kept for the open connection: what is kept
// is the file's own answer, for as long as that connection is open, and a
// question the file answers with no row costs a statement only once.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "assist/AttributeLists.h"
#include "assist/ListEntry.h"
#include "reference/ReferenceDatabase.h"

namespace {

namespace fs = std::filesystem;

const char Tables[] =
    "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
    "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
    "CREATE TABLE types (id INTEGER PRIMARY KEY);"
    "CREATE TABLE typeoptions (typeid INTEGER, optionid INTEGER);"
    "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT);"
    "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO types VALUES (1), (2);"
    "INSERT INTO tagattributes VALUES (1, 1), (1, 2);";

long long StillClock() {
    return 0;
}

long long LeapingClock() {
    static long long now = 0;
    return now += 1000000;
}

// The entries with a space between them, as they read.
std::string Text(const char *list) {
    std::string text = list ? list : "(none)";
    std::replace(text.begin(), text.end(), listSeparator, ' ');
    return text;
}

class AttributeLists : public ::testing::Test {
protected:
    void SetUp() override {
        UseStatementClock(StillClock);
        std::string pattern = (fs::temp_directory_path() / "attribute-lists-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        UseStatementClock(nullptr);
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
    fs::path Write(const char *name, const std::string &rows) {
        const fs::path path = directory / name;
        sqlite3 *writer = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(writer, (Tables + rows).c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(writer);
        sqlite3_close(writer);
        return path;
    }
    fs::path directory;
};

// How often each statement text was started on the connection.
std::map<std::string, int> &CountStarts(sqlite3 *database) {
    static std::map<std::string, int> starts;
    starts.clear();
    sqlite3_trace_v2(database, SQLITE_TRACE_STMT,
        [](unsigned, void *, void *statement, void *) {
            ++starts[sqlite3_sql(static_cast<sqlite3_stmt *>(statement))];
            return 0;
        },
        nullptr);
    return starts;
}

// One file is closed and another opened, which may well get the same
// address: its lists are its own, for names and for values.
TEST_F(AttributeLists, AnotherFileOpenedAfterOneIsClosedGivesItsOwnLists) {
    const fs::path first = Write("first.db3",
        "INSERT INTO attributes VALUES (1, 'a', 1), (2, 'b', 2);"
        "INSERT INTO options VALUES (1, 'x'); INSERT INTO typeoptions VALUES (1, 1);");
    const fs::path second = Write("second.db3",
        "INSERT INTO attributes VALUES (1, 'c', 2), (2, 'a', 2);"
        "INSERT INTO options VALUES (1, 'y'); INSERT INTO typeoptions VALUES (2, 1);");
    for (int round = 0; round < 2; ++round) {
        sqlite3 *one = OpenReferenceDatabase(first.c_str());
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(Text(AttributeNameList(one, "cfx")), "a= b=");
        EXPECT_EQ(Text(AttributeValueList(one, "cfx", "a")), "x\"");
        EXPECT_EQ(Text(AttributeValueList(one, "cfx", "b")), "(none)");
        CloseReferenceDatabase(one);
        sqlite3 *two = OpenReferenceDatabase(second.c_str());
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(Text(AttributeNameList(two, "cfx")), "a= c=");
        EXPECT_EQ(Text(AttributeValueList(two, "cfx", "a")), "y\"");
        EXPECT_EQ(Text(AttributeValueList(two, "cfx", "c")), "y\"");
        CloseReferenceDatabase(two);
    }
}

// Most attributes allow no values: the double quote after one of them asks
// the file once, not at every press. A tag without attributes is kept too.
TEST_F(AttributeLists, AnswersWithoutRowsAreKeptForTheConnection) {
    sqlite3 *file = OpenReferenceDatabase(Write("values.db3",
        "INSERT INTO attributes VALUES (1, 'a', 1), (2, 'b', 2);"
        "INSERT INTO options VALUES (1, 'x'); INSERT INTO typeoptions VALUES (1, 1);").c_str());
    ASSERT_NE(file, nullptr);
    std::map<std::string, int> &starts = CountStarts(file);
    for (int press = 0; press < 5; ++press) {
        EXPECT_EQ(Text(AttributeValueList(file, "cfx", "b")), "(none)");
        EXPECT_EQ(Text(AttributeValueList(file, "cfx", "a")), "x\"");
        EXPECT_EQ(Text(AttributeNameList(file, "cfnone")), "(none)");
    }
    EXPECT_EQ(starts[AttributeValuesQuery], 2);
    EXPECT_EQ(starts[AttributeListQuery], 1);
    sqlite3_trace_v2(file, 0, nullptr, nullptr);
    CloseReferenceDatabase(file);
}

// An answer cut short on the clock is not the file's: nothing is shown and
// nothing kept, and the next press gets the whole list.
TEST_F(AttributeLists, AnswersCutShortOnTheClockAreAskedAgain) {
    sqlite3 *file = OpenReferenceDatabase(Write("clock.db3",
        "INSERT INTO attributes VALUES (1, 'a', 1), (2, 'b', 2);"
        "INSERT INTO options VALUES (1, 'x'); INSERT INTO typeoptions VALUES (1, 1);").c_str());
    ASSERT_NE(file, nullptr);
    UseStatementClock(LeapingClock);
    EXPECT_EQ(AttributeNameList(file, "cfx"), nullptr);
    EXPECT_EQ(AttributeValueList(file, "cfx", "a"), nullptr);
    EXPECT_EQ(AttributeValueList(file, "cfx", "b"), nullptr);
    UseStatementClock(StillClock);
    EXPECT_EQ(Text(AttributeNameList(file, "cfx")), "a= b=");
    EXPECT_EQ(Text(AttributeValueList(file, "cfx", "a")), "x\"");
    std::map<std::string, int> &starts = CountStarts(file);
    EXPECT_EQ(Text(AttributeValueList(file, "cfx", "b")), "(none)");
    EXPECT_EQ(starts[AttributeValuesQuery], 1);
    sqlite3_trace_v2(file, 0, nullptr, nullptr);
    CloseReferenceDatabase(file);
}

}  // namespace
