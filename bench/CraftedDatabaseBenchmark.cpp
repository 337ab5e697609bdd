// What the reference database costs a keystroke when the file was built to
// hurt: the attribute list of a tag, the values of one of its attributes and
// one pair never asked before (the pair statement's answers are remembered,
// so each iteration asks a new one), on the shipped file and on crafted ones;
// and the first styling of a page of 2,000 attributes, each asked of the file
// (under 2 s with the worst file, a few milliseconds with most). The figures
// beside the shipped file's show that every crafted file is bounded by the
// statement limits (length, memory, steps, and no more runs of a statement
// stopped three times in a row) or refused at open.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "reference/ReferenceDatabase.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

namespace {

namespace fs = std::filesystem;

const char Tables[] =
    "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
    "CREATE TABLE types (id INTEGER PRIMARY KEY);"
    "CREATE TABLE typeoptions (typeid INTEGER, optionid INTEGER);"
    "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT);"
    "CREATE INDEX tag_names ON tags(name); CREATE INDEX tag_attributes ON tagattributes(tagid, attributeid);"
    "INSERT INTO types VALUES (1); INSERT INTO options VALUES (1, 'x'); INSERT INTO typeoptions VALUES (1, 1);";

struct CraftedFile {
    const char *name;
    std::string sql;
};

const CraftedFile craftedFiles[] = {
    // An indexed tag name of 300 MB, which every seek for "cfx" compares with.
    {"long_index_entry", std::string(Tables) +
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "INSERT INTO tags VALUES (1, 'cfx'), (2, printf('%.*c', 300000000, 'c'));"
        "INSERT INTO attributes VALUES (1, 'a', 1); INSERT INTO tagattributes VALUES (1, 1);"},
    // An indexed tag name of 30 MB, under the memory limit, which the seek
    // for "cfx" reads whole.
    {"index_entry_under_the_memory_limit", std::string(Tables) +
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "INSERT INTO tags VALUES (1, 'cfx'), (2, printf('%.*c', 30000000, 'c'));"
        "INSERT INTO attributes VALUES (1, 'a', 1); INSERT INTO tagattributes VALUES (1, 1);"},
    // An attribute name of 200 MB among the tag's attributes.
    {"long_value", std::string(Tables) +
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "INSERT INTO tags VALUES (1, 'cfx');"
        "INSERT INTO attributes VALUES (1, 'a', 1), (2, printf('%.*c', 200000000, 'n'), 1);"
        "INSERT INTO tagattributes VALUES (1, 1), (1, 2);"},
    // A view in place of attributes that builds 200 MB per row.
    {"view_with_long_rows", std::string(Tables) +
        "CREATE TABLE stored (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "INSERT INTO stored VALUES (1, 'a', 1);"
        "CREATE VIEW attributes AS SELECT id, name || substr(printf('%.*c', 200000000 + id, 'x'), 1, 0) AS name,"
        " typeid FROM stored;"
        "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO tagattributes VALUES (1, 1);"},
    // A view in place of tags that recurses without end.
    {"endless_view",
        "CREATE VIEW tags AS WITH RECURSIVE r(id, name) AS (SELECT 1, 'cfx' UNION ALL SELECT id + 1, name FROM r)"
        " SELECT id, name FROM r;"
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
        "INSERT INTO attributes VALUES (1, 'a', 1); INSERT INTO tagattributes VALUES (1, 1);"},
    // A million attributes of one tag.
    {"million_rows", std::string(Tables) +
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "CREATE INDEX attribute_names ON attributes(name);"
        "INSERT INTO tags VALUES (1, 'cfx');"
        "INSERT INTO attributes WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 1000000)"
        " SELECT i, 'a' || i, 1 FROM r;"
        "INSERT INTO tagattributes SELECT 1, id FROM attributes;"},
    // Names computed per row, each a few milliseconds in a handful of steps.
    {"slow_rows", std::string(Tables) +
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, typeid INTEGER, name TEXT GENERATED ALWAYS AS"
        " ('a' || id || substr(replace(printf('%.*c', 900000 - id % 7, 'x'), 'x', 'y'), 1, 0)) VIRTUAL);"
        "INSERT INTO tags VALUES (1, 'cfx');"
        "INSERT INTO attributes (id, typeid) WITH RECURSIVE r(i) AS"
        " (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 50) SELECT i, 1 FROM r;"
        "INSERT INTO tagattributes SELECT 1, id FROM attributes;"},
    // Tag names computed by a naive search through a stored text of 900 KB.
    {"slow_generated_names",
        "CREATE TABLE tags (id INTEGER PRIMARY KEY, body TEXT,"
        " name TEXT GENERATED ALWAYS AS (iif(instr(body, 'needle') > 0, 'none', 'cfx')) VIRTUAL);"
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
        "INSERT INTO tags (id, body) VALUES (1, printf('%.*c', 900000, 'h'));"
        "INSERT INTO attributes VALUES (1, 'a', 1); INSERT INTO tagattributes VALUES (1, 1);"},
    // The value types as a view, named in capitals, that recurses without end.
    {"endless_types_view",
        "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT);"
        "CREATE TABLE attributes (id INTEGER PRIMARY KEY, name TEXT, typeid INTEGER);"
        "CREATE TABLE tagattributes (tagid INTEGER, attributeid INTEGER);"
        "CREATE VIEW Types AS WITH RECURSIVE r(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM r) SELECT id FROM r;"
        "CREATE TABLE typeoptions (typeid INTEGER, optionid INTEGER);"
        "CREATE TABLE options (id INTEGER PRIMARY KEY, value TEXT);"
        "INSERT INTO tags VALUES (1, 'cfx'); INSERT INTO attributes VALUES (1, 'a', 1);"
        "INSERT INTO tagattributes VALUES (1, 1); INSERT INTO options VALUES (1, 'x');"
        "INSERT INTO typeoptions VALUES (1, 1);"},
};

// The files, some hundreds of megabytes, are written once per run of the
// program into one folder, which goes when the program ends.
struct CraftedFolder {
    CraftedFolder() {
        std::string pattern = (fs::temp_directory_path() / "crafted-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~CraftedFolder() {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path &Folder() {
    static const CraftedFolder folder;
    return folder.path;
}

// Written without the memory limit the plug-in's open sets, which the next
// open sets again.
bool Write(const fs::path &path, const std::string &sql) {
    if (fs::exists(path))
        return true;
    sqlite3_hard_heap_limit64(0);
    sqlite3 *writer = nullptr;
    const bool written = sqlite3_open(path.c_str(), &writer) == SQLITE_OK &&
                         sqlite3_exec(writer, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(writer);
    return written;
}

void Keystrokes(benchmark::State &state, const fs::path &path, const char *tag, const char *attribute) {
    sqlite3 *database = OpenReferenceDatabase(path.c_str());
    state.counters["opened"] = database ? 1 : 0;
    int rows = 0;
    int pair = 0;
    for (auto _ : state) {
        ForEachAttributeName(database, tag, [&](const char *) { ++rows; });
        ForEachAttributeValue(database, tag, attribute, [&](const char *) { ++rows; });
        const std::string unasked = "b" + std::to_string(++pair);
        benchmark::DoNotOptimize(HasAttribute(database, tag, unasked.c_str()));
    }
    state.counters["rows_per_keystroke"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
    CloseReferenceDatabase(database);
}

void BM_KeystrokeOnShippedDatabase(benchmark::State &state) {
    const fs::path path = fs::path(BRINDLEWICK_BINARY_DIR) / "data" / "Brindlewick.db3";
    if (!fs::exists(path)) {
        state.SkipWithError("the reference database was not built");
        return;
    }
    Keystrokes(state, path, "cfinclude", "runonce");
}

// What opening the shipped file costs at every start of the editor.
void BM_OpenShippedDatabase(benchmark::State &state) {
    const fs::path path = fs::path(BRINDLEWICK_BINARY_DIR) / "data" / "Brindlewick.db3";
    if (!fs::exists(path)) {
        state.SkipWithError("the reference database was not built");
        return;
    }
    for (auto _ : state)
        CloseReferenceDatabase(OpenReferenceDatabase(path.c_str()));
}

// The benchmark's crafted file, written if need be; empty when it cannot be.
fs::path CraftedPath(benchmark::State &state) {
    const CraftedFile &file = craftedFiles[state.range(0)];
    state.SetLabel(file.name);
    const fs::path path = Folder() / (std::string(file.name) + ".db3");
    if (Folder().empty() || !Write(path, file.sql)) {
        state.SkipWithError("the crafted file could not be written");
        return fs::path();
    }
    return path;
}

void BM_KeystrokeOnCraftedDatabase(benchmark::State &state) {
    const fs::path path = CraftedPath(state);
    if (!path.empty())
        Keystrokes(state, path, "cfx", "a");
}

// A page of 2,000 attributes of cfx, each of another name, so that every one
// is asked of the file: what the first styling of a page costs.
std::string PageOfDistinctAttributes() {
    std::string page;
    for (int tag = 0; tag < 100; ++tag) {
        page += "<cfx";
        for (int attribute = 0; attribute < 20; ++attribute)
            page += " a" + std::to_string(tag * 20 + attribute) + "=\"1\"";
        page += ">\n";
    }
    return page;
}

struct PageStyler {
    PageStyler() : document(PageOfDistinctAttributes()) {
        lexer = LexerColdFusion::LexerFactory();
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int n = 0; n < LanguageData::keywordSetCount; ++n) {
            const std::string words = config.keywordSets[n] + (n == 1 ? " cfx" : "");
            lexer->WordListSet(n, words.c_str());
        }
    }
    MemoryDocument document;
    ILexer *lexer = nullptr;
};

// Each iteration opens the file afresh, so nothing it answered is remembered.
void BM_StylePageOnCraftedDatabase(benchmark::State &state) {
    const fs::path path = CraftedPath(state);
    if (path.empty())
        return;
    static PageStyler styler;
    LanguageData *context = LanguageData::Instance();
    for (auto _ : state) {
        context->database = OpenReferenceDatabase(path.c_str());
        styler.lexer->Lex(0, styler.document.Length(), 0, styler.document.Interface());
        CloseReferenceDatabase(context->database);
        context->database = nullptr;
    }
}

}  // namespace

BENCHMARK(BM_StylePageOnCraftedDatabase)
    ->DenseRange(0, static_cast<int>(sizeof craftedFiles / sizeof craftedFiles[0]) - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeOnShippedDatabase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenShippedDatabase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeOnCraftedDatabase)
    ->DenseRange(0, static_cast<int>(sizeof craftedFiles / sizeof craftedFiles[0]) - 1)
    ->Unit(benchmark::kMicrosecond);
