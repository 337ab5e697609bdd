/*
 * Runs ScanMarkup over in-memory documents and gives the resulting styles as letters or the final
 * scan state. The word lists and the database belong to the one LanguageData that every test
 * shares, so they are emptied before and after each test. A test fills them first and styles
 * afterwards. MakeReferenceDatabase builds a small SQLite database that a test can place in that
 * shared data.
 */
#include "tests/support/EngineHarness.h"

#include <sqlite3.h>

#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "reference/ReferenceDatabase.h"
#include "tests/support/StyleLetters.h"

const char *const fixtureHtmlTags =
    "a b i p u li div span table td html body form script style title !doctype d\xC3\xA9v";
const char *const fixtureCfTags =
    "cfset cfif cfelseif cfelse cfoutput cfquery cfqueryparam cfscript cfinclude cfloop cfmail cfdump";
const char *const fixtureCfScript = "var if else for function return eq true";
const char *const fixtureScript = "var function return if document";
const char *const fixtureQuery = "select from where and order by";
const char *const fixtureStyleSheet = "body color font-size margin";

namespace {

// These are the sets emptied around each test, the same six that UseFixtureKeywords fills.
const int usedSets[] = {0, 1, 2, 5, 6, 7};

void ClearSets(LanguageData &context) {
    for (int set : usedSets)
        context.wordLists[set]->Clear();
}

}  // namespace

void EngineTest::SetUp() {
    context = LanguageData::Instance();
    ClearSets(*context);
    context->database = nullptr;
}

void EngineTest::TearDown() {
    ClearSets(*context);
    // A database placed in the context belongs to the fixture from then on and is closed here. The
    // pointer is reset afterwards so that the next test can't meet a closed handle.
    CloseReferenceDatabase(context->database);
    context->database = nullptr;
}

void EngineTest::SetKeywords(int set, const std::string &text) {
    std::string lowered = text;
    for (char &ch : lowered) {
        // Only A to Z are folded; the bytes of a letter outside ASCII pass through unchanged.
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch + ('a' - 'A'));
    }
    context->wordLists[set]->Set(lowered.c_str());
}

void EngineTest::UseFixtureKeywords() {
    SetKeywords(0, fixtureHtmlTags);
    SetKeywords(1, fixtureCfTags);
    SetKeywords(2, fixtureCfScript);
    SetKeywords(5, fixtureScript);
    SetKeywords(6, fixtureQuery);
    SetKeywords(7, fixtureStyleSheet);
}

namespace {

void StyleWhole(MemoryDocument &document, int initStyle) {
    LexAccessor accessor(document.Interface());
    ScanState scan;
    ScanMarkup(scan, 0, document.Length(), initStyle, accessor, true);
    // The accessor buffers styles, so they must be flushed before the document's styles are read.
    accessor.Flush();
}

}  // namespace

// Every fixture styles through both document layouts, which must agree.
std::string EngineTest::Style(MemoryDocument &document, int initStyle) {
    // The copy is taken before either scan, so both layouts start from the same text and styles. A
    // mismatch fails the test but doesn't stop it, and the letters returned are those of the
    // document passed in.
    MemoryDocument other(document);
    other.SetVersion(document.NewerLayout() ? dvOriginal : dvRelease4);
    StyleWhole(other, initStyle);
    StyleWhole(document, initStyle);
    EXPECT_EQ(StyleLetters(other.Styles()), StyleLetters(document.Styles())) << "styles differ between layouts";
    EXPECT_EQ(other.levels, document.levels) << "fold levels differ between layouts";
    EXPECT_EQ(other.lineStates, document.lineStates) << "line states differ between layouts";
    return StyleLetters(document.Styles());
}

std::string EngineTest::Style(const std::string &text) {
    MemoryDocument document(text);
    return Style(document);
}

void EngineTest::StyleFromLine(MemoryDocument &document, int line) {
    const int start = document.LineStart(line);
    // The scan resumes from the style of the byte before the line, or from 0 at the start of the
    // document. The cast keeps a high style number from turning negative.
    const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
    LexAccessor accessor(document.Interface());
    ScanState scan;
    ScanMarkup(scan, static_cast<unsigned int>(start), document.Length() - start, initStyle, accessor, true);
    accessor.Flush();
}

ScanState EngineTest::Scan(MemoryDocument &document, int start, int length, int initStyle) {
    LexAccessor accessor(document.Interface());
    ScanState scan;
    // The last argument is false here, where the styling functions pass true; the caller gets the
    // scan state instead of letters.
    ScanMarkup(scan, static_cast<unsigned int>(start), length, initStyle, accessor, false);
    return scan;
}

sqlite3 *MakeReferenceDatabase(const std::initializer_list<std::pair<const char *, const char *>> &pairs) {
    sqlite3 *database = nullptr;
    sqlite3_open(":memory:", &database);
    sqlite3_exec(database,
                 "CREATE TABLE tags(id INTEGER PRIMARY KEY, name TEXT);"
                 "CREATE TABLE attributes(id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
                 "CREATE TABLE tagattributes(tagid INTEGER, attributeid INTEGER);"
                 "CREATE TABLE types(id INTEGER PRIMARY KEY);"
                 "CREATE TABLE typeoptions(typeid INTEGER, optionid INTEGER);"
                 "CREATE TABLE options(id INTEGER PRIMARY KEY, value TEXT);",
                 nullptr, nullptr, nullptr);
    for (const auto &pair : pairs) {
        sqlite3_stmt *statement = nullptr;
        // A tag named in several pairs gets one row. ?1 is used twice but bound once.
        sqlite3_prepare_v2(database,
                           "INSERT INTO tags(name) SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM tags WHERE name = ?1);"
                           , -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, pair.first, -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(database, "INSERT INTO attributes(name, typeid) VALUES (?1, 0);", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, pair.second, -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
        // This must directly follow the attribute insert, because last_insert_rowid() supplies
        // that attribute's id. Two pairs with the same tag give tag 1, attributes 1 and 2, and the
        // links (1,1) and (1,2).
        sqlite3_prepare_v2(database,
                           "INSERT INTO tagattributes(tagid, attributeid) "
                           "SELECT (SELECT id FROM tags WHERE name = ?1), last_insert_rowid();",
                           -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, pair.first, -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    }
    // The caller owns the open handle, unless it puts it in the context, where TearDown closes it.
    return database;
}
