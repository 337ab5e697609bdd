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
#include "tests/support/ReferenceFiles.h"

namespace {

namespace fs = std::filesystem;

// The tag cfx with the attributes 1 and 2, of types 1 and 2, whose names
// and values each test gives.
const std::string Tables = std::string(ReferenceTables) +
    "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO types VALUES (1), (2);"
    "INSERT INTO tagattributes VALUES (1, 1), (1, 2);";

// a of type 1, which allows x, and b of type 2, which allows nothing.
const char AWithValuesAndB[] =
    "INSERT INTO attributes VALUES (1, 'a', 1), (2, 'b', 2);"
    "INSERT INTO options VALUES (1, 'x'); INSERT INTO typeoptions VALUES (1, 1);";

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

// One file is closed and another opened, which may well get the same
// address: its lists are its own, for names and for values.
TEST_F(AttributeLists, AnotherFileOpenedAfterOneIsClosedGivesItsOwnLists) {
    const struct {
        fs::path path;
        const char *names;
        const char *valuesOfA;
        const char *other;  // the attribute beside a
        const char *valuesOfOther;
    } files[] = {
        {Write("first.db3", AWithValuesAndB), "a= b=", "x\"", "b", "(none)"},
        {Write("second.db3",
             "INSERT INTO attributes VALUES (1, 'c', 2), (2, 'a', 2);"
             "INSERT INTO options VALUES (1, 'y'); INSERT INTO typeoptions VALUES (2, 1);"),
            "a= c=", "y\"", "c", "y\""},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto &file : files) {
            SCOPED_TRACE(file.path.filename().string());
            sqlite3 *database = OpenReferenceDatabase(file.path.c_str());
            ASSERT_NE(database, nullptr);
            EXPECT_EQ(Text(AttributeNameList(database, "cfx")), file.names);
            EXPECT_EQ(Text(AttributeValueList(database, "cfx", "a")), file.valuesOfA);
            EXPECT_EQ(Text(AttributeValueList(database, "cfx", file.other)), file.valuesOfOther);
            CloseReferenceDatabase(database);
        }
    }
}

// Most attributes allow no values: the double quote after one of them asks
// the file once, not at every press. A tag without attributes is kept too.
TEST_F(AttributeLists, AnswersWithoutRowsAreKeptForTheConnection) {
    sqlite3 *file = OpenReferenceDatabase(Write("values.db3", AWithValuesAndB).c_str());
    ASSERT_NE(file, nullptr);
    std::map<std::string, int> &starts = CountStarts(file);
    for (int press = 0; press < 5; ++press) {
        EXPECT_EQ(Text(AttributeValueList(file, "cfx", "b")), "(none)");
        EXPECT_EQ(Text(AttributeValueList(file, "cfx", "a")), "x\"");
        EXPECT_EQ(Text(AttributeNameList(file, "cfnone")), "(none)");
    }
    EXPECT_EQ(starts[AttributeValuesQuery], 2);
    EXPECT_EQ(starts[AttributeListQuery], 1);
    StopCounting(file);
    CloseReferenceDatabase(file);
}

// An answer cut short on the clock is not the file's: nothing is shown and
// nothing kept, and the next press gets the whole list.
TEST_F(AttributeLists, AnswersCutShortOnTheClockAreAskedAgain) {
    sqlite3 *file = OpenReferenceDatabase(Write("clock.db3", AWithValuesAndB).c_str());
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
    StopCounting(file);
    CloseReferenceDatabase(file);
}

}  // namespace
