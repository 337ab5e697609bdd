/*
 * Builds the surroundings of one assistant test and judges what the plug-in sent to the fake host.
 * SetUp clears state left in the shared plug-in object and language data, loads a lexer and
 * database, and attaches the host last; TearDown undoes this on the same shared objects. In
 * between, a test opens a text, types into it, and the expectations read the host's message
 * record, which starts afresh at each Open. The free functions below split and compare list texts
 * and build a small database for tests that need their own.
 */
#include "tests/support/AssistHarness.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "lexer/LexerColdFusion.h"
#include "plugin/PluginObjects.h"
#include "reference/ReferenceDatabase.h"
#include "tests/support/ComponentList.h"
#include "tests/support/ReferenceFiles.h"
#include "tests/support/SharedContext.h"

namespace {

// The plug-in object outlives a single test, so a pending tag or a remembered list from one test
// would change what the next one sees. It runs both before and after each test.
void ResetMark() {
    thePlugin.pendingTagOpen->position = 0;
    thePlugin.pendingTagOpen->text = "";
    thePlugin.shownList.Forget();
}

}  // namespace

void AssistTest::SetUp() {
    thePlugin.assist.tagMarks.Forget();
    context = LanguageData::Instance();
    // The language data is one shared instance, so sets left by an earlier test go before the
    // lexer is given this test's words.
    ForgetKeywordSets(*context);
    ResetMark();

    config = LoadLanguageConfig(DefaultLanguageConfigPath());
    lexer = LexerColdFusion::LexerFactory();
    ASSERT_NE(lexer, nullptr);
    for (int set = 0; set < LanguageData::keywordSetCount; ++set)
        lexer->WordListSet(set, config.keywordSets[set].c_str());

    const std::string path = std::string(BRINDLEWICK_BINARY_DIR) + "/data/Brindlewick.db3";
    sqlite3 *database = nullptr;
    // A failed open ends SetUp here, before the shared context is given the handle.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK)
        << "the shipped database is built by the target reference_db: " << path;
    context->database = database;

    // The lexer is in place before Attach hands the host to the plug-in, so a styling request
    // during attachment already finds one.
    host.lexer = lexer;
    host.Attach();
}

// The shared context outlives the test, so its database is closed and its pointer nulled here. The
// host is a member and is destroyed only after this, when its destructor may still notify the
// plug-in, hence the lexer pointer is cleared once released.
void AssistTest::TearDown() {
    UseDatabase(nullptr);
    ForgetKeywordSets(*context);
    ResetMark();
    if (lexer)
        lexer->Release();
    host.lexer = nullptr;
}

// Only the first bar is taken as the caret: "<cf|>" gives the document "<cf>" with the caret at 3.
// A later bar stays in the text.
void AssistTest::Open(const std::string &textWithCaret) {
    const size_t caret = textWithCaret.find('|');
    ASSERT_NE(caret, std::string::npos) << "no caret in the fixture";
    std::string text = textWithCaret;
    text.erase(caret, 1);
    host.document.SetText(text);
    host.StyleDocument();
    host.caret = static_cast<int>(caret);
    host.autoCompletionActive = false;
    host.autoCompletionEntries.clear();
    // The remembered list belongs to the previous text. The record is cleared last, so that
    // messages caused by opening are not counted as answers to typing.
    thePlugin.shownList.Forget();
    host.ClearRecord();
}

void AssistTest::SetKeywordSet(int set, const std::string &text) {
    lexer->WordListSet(set, text.c_str());
}

void AssistTest::UseDatabase(sqlite3 *database) {
    // The old handle is closed before the new one is stored, so the argument must not be the
    // handle already in use.
    if (context->database)
        CloseReferenceDatabase(context->database);
    context->database = database;
}

void AssistTest::ExpectLastList(int typed, const std::string &text) const {
    const std::vector<FakeHost::Message> &messages = host.Messages();
    size_t show = messages.size();
    // Searches from the newest message back. The index is unsigned, so it is compared before it is
    // lowered; a result equal to the size means that no list was found.
    for (size_t i = messages.size(); i-- > 0;) {
        if (messages[i].message == SCI_AUTOCSHOW) {
            show = i;
            break;
        }
    }
    ASSERT_LT(show, messages.size()) << "no list shown";
    // The two settings are expected directly before the list, and without this check the
    // subtractions below would wrap around for a list among the first two messages.
    ASSERT_GE(show, 2u);
    const FakeHost::Message &ignoreCase = messages[show - 2];
    const FakeHost::Message &separator = messages[show - 1];
    const FakeHost::Message &list = messages[show];
    EXPECT_EQ(ignoreCase.message, static_cast<UINT>(SCI_AUTOCSETIGNORECASE));
    EXPECT_EQ(ignoreCase.wParam, 1u);
    EXPECT_EQ(separator.message, static_cast<UINT>(SCI_AUTOCSETSEPARATOR));
    EXPECT_EQ(separator.wParam, static_cast<WPARAM>(static_cast<unsigned char>(listSeparator)));
    EXPECT_EQ(list.wParam, static_cast<WPARAM>(typed));
    EXPECT_EQ(Spaced(list.text), text);
    const FakeHost::Window view = host.currentView == 0 ? FakeHost::Window::MainView : FakeHost::Window::SecondView;
    EXPECT_TRUE(ignoreCase.window == view && separator.window == view && list.window == view);
}

void AssistTest::ExpectLastListOf(int typed, const std::string &words) const {
    const FakeHost::Message *show = host.Last(SCI_AUTOCSHOW);
    ASSERT_NE(show, nullptr) << "no list shown";
    // The list's own text is passed back as the expected one, so this call checks only the typed
    // count, the settings before the list and the view. The words are compared below without
    // regard to order.
    ExpectLastList(typed, Spaced(show->text));
    const std::vector<std::string> entries = component::SplitList(show->text, listSeparator);
    const std::set<std::string> distinct(entries.begin(), entries.end());
    // A set swallows duplicates, so the comparison with the expected words alone would pass a list
    // that repeats an entry.
    EXPECT_EQ(distinct.size(), entries.size()) << "an entry twice";
    const std::vector<std::string> expected = WordsOf(words);
    EXPECT_EQ(distinct, std::set<std::string>(expected.begin(), expected.end()));
    EXPECT_TRUE(EveryEntryIsFound(show->text));
}

int AssistTest::ViewMessages() const {
    int count = 0;
    for (const FakeHost::Message &sent : host.Messages())
        count += sent.window != FakeHost::Window::Host;
    return count;
}

int AssistTest::ViewMessages(UINT message) const {
    int count = 0;
    for (const FakeHost::Message &sent : host.Messages())
        count += sent.window != FakeHost::Window::Host && sent.message == message;
    return count;
}

bool AssistTest::MarkArmed() const {
    return std::strcmp(thePlugin.pendingTagOpen->text, "<") == 0;
}

std::vector<std::string> AssistTest::LastEntries() const {
    const FakeHost::Message *show = host.Last(SCI_AUTOCSHOW);
    // Without any list the answer is an empty vector, not a failure.
    return show ? component::SplitList(show->text, listSeparator) : std::vector<std::string>();
}

std::vector<std::string> AssistTest::Lists() const {
    std::vector<std::string> lists = host.ListsShown();
    for (std::string &list : lists)
        list = Spaced(list);
    return lists;
}

std::string Spaced(std::string list) {
    std::replace(list.begin(), list.end(), listSeparator, ' ');
    return list;
}

::testing::AssertionResult EveryEntryIsFound(const std::string &list, char separator) {
    const std::vector<std::string> entries = component::SplitList(list, separator);
    for (const std::string &entry : entries) {
        // For the entry "name" the searches are "n", "na", "nam" and "name". The search may land
        // on another entry, as long as that one begins with the prefix too.
        for (size_t length = 1; length <= entry.size(); ++length) {
            const std::string prefix = entry.substr(0, length);
            const int found = component::SearchList(entries, prefix, true);
            // The index is tested first because -1 must not reach the element access.
            const bool begins = found >= 0 &&
                component::CompareNCaseInsensitive(prefix.c_str(), entries[found].c_str(), length) == 0;
            if (!begins)
                return ::testing::AssertionFailure() << "\"" << prefix << "\" does not find \"" << entry << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> WordsOf(const std::string &text) {
    std::vector<std::string> words;
    for (const std::string &word : component::SplitList(text, ' '))
        if (!word.empty())
            words.push_back(word);
    return words;
}

std::string Capitals(std::string text) {
    // The cast keeps bytes from 128 up out of the negative range, for which toupper is undefined.
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The caller owns the returned handle. Type 2 is the one the values are tied to, and only an
// attribute named "choice" gets it; others get type 1, which has no options.
sqlite3 *MakeAttributeDatabase(const char *tag, const std::vector<std::string> &attributes,
                               const std::vector<std::string> &values) {
    sqlite3 *database = nullptr;
    sqlite3_open(":memory:", &database);
    sqlite3_exec(database, (std::string(ReferenceTables) + "INSERT INTO types (id) VALUES (1), (2);").c_str(),
        nullptr, nullptr, nullptr);
    // Text is bound to ?1 and the number to ?2. A statement that uses only ?2 still has two
    // parameters, so the empty text passed with it binds without effect.
    auto run = [database](const char *sql, const std::string &text, int number) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, number);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    };
    run("INSERT INTO tags (id, name) VALUES (?2, ?1)", tag, 1);
    // Ids count from 1 in the order given: for "name" and "choice" the rows are 1 with type 1 and
    // 2 with type 2. The options start again at 1 in their own table.
    int id = 0;
    for (const std::string &attribute : attributes) {
        ++id;
        run("INSERT INTO attributes (id, name, typeid) VALUES (?2, ?1, CASE WHEN ?1 = 'choice' THEN 2 ELSE 1 END)",
            attribute, id);
        run("INSERT INTO tagattributes (tagid, attributeid) VALUES (1, ?2)", "", id);
    }
    id = 0;
    for (const std::string &value : values) {
        ++id;
        run("INSERT INTO options (id, value) VALUES (?2, ?1)", value, id);
        run("INSERT INTO typeoptions (typeid, optionid) VALUES (2, ?2)", "", id);
    }
    return database;
}
