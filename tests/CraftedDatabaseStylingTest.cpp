// Styling with a reference database built to hurt: a view that recurses
// without end, names as long as the length limit allows. Every run ends, the attributes
// it cannot confirm are unknown, and the ones the file does answer are known.
// A file with a view in place of a table is not used at all.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "reference/ReferenceDatabase.h"
#include "tests/support/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

class CraftedDatabaseStyling : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseFixtureKeywords();
        std::string pattern = (fs::temp_directory_path() / "crafted-db-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
    void UseDatabase(const char *sql) {
        const fs::path path = directory / "Brindlewick.db3";
        sqlite3 *writer = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(writer);
        sqlite3_close(writer);
        context->database = OpenReferenceDatabase(path.c_str());
    }
    fs::path directory;
};

const char Tables[] =
    "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
    "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
    "INSERT INTO attributes VALUES (1, 'template', 0), (2, printf('%.*c', 10000, 'v'), 0);"
    "INSERT INTO tagattributes VALUES (1, 1), (1, 2);";

TEST_F(CraftedDatabaseStyling, EndlessViewIsNotUsedAndEveryAttributeIsUnknown) {
    UseDatabase((std::string("CREATE VIEW tags AS WITH RECURSIVE r(id, name) AS"
                             " (SELECT 1, 'cfinclude' UNION ALL SELECT id + 1, name FROM r) SELECT id, name FROM r;") +
                 Tables).c_str());
    EXPECT_EQ(context->database, nullptr);
    std::string page;
    for (int i = 0; i < 20; ++i)
        page += "<cfinclude template=\"a.cfm\" other" + std::to_string(i) + "=\"b\">\n";
    MemoryDocument document(page);
    const std::string styles = Style(document);
    EXPECT_EQ(styles.substr(0, 34), "ccccccccccuuuuuuuuucddddddduuuuuuu");
}

TEST_F(CraftedDatabaseStyling, HugeNamesStyleAsTheFileSays) {
    UseDatabase((std::string("CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
                             "INSERT INTO tags VALUES (1, 'cfinclude'), (2, printf('%.*c', 10000, 'n'));") +
                 Tables).c_str());
    ASSERT_NE(context->database, nullptr);
    EXPECT_EQ(Style("<cfinclude template=\"a.cfm\">x"), "ccccccccccAAAAAAAAAcdddddddc.");
    const std::string longName(100000, 'v');
    const std::string styles = Style("<cfinclude " + longName + ">");
    EXPECT_EQ(styles.size(), longName.size() + 12);
}

}  // namespace
