// The test host's own answers that other tests lean on: fold parents and word
// starts computed as the editor computes them, and its completion list,
// which behaves as the editing component's.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <ostream>
#include <vector>

#include "tests/support/ComponentList.h"
#include "tests/support/FakeHost.h"

namespace {

const int base = SC_FOLDLEVELBASE;
const int header = SC_FOLDLEVELHEADERFLAG;

struct FoldCase {
    std::vector<int> levels;
    int line;
    int parent;
};

std::ostream &operator<<(std::ostream &out, const FoldCase &c) {
    return out << "line " << c.line << " of " << c.levels.size();
}

class FakeHostFoldParent : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FakeHostFoldParent, IsTheNearestEarlierHeaderWithALowerLevel) {
    const FoldCase &c = GetParam();
    MemoryDocument document(std::string(c.levels.size() - 1, '\n'));
    document.levels = c.levels;
    EXPECT_EQ(FoldParent(document, c.line), c.parent);
}

INSTANTIATE_TEST_SUITE_P(Levels, FakeHostFoldParent,
    ::testing::Values(FoldCase{{base, base}, 1, -1},
        FoldCase{{base | header, base + 1, base + 1}, 2, 0},
        FoldCase{{base | header, (base + 1) | header, base + 2, base + 1}, 2, 1},
        FoldCase{{base | header, (base + 1) | header, base + 2, base + 1}, 3, 0},
        // A header at the same level is a sibling, not a parent.
        FoldCase{{(base + 1) | header, base + 1}, 1, -1},
        FoldCase{{base | header}, 0, -1}));

struct WordCase {
    const char *text;
    int position;
    bool onlyWordCharacters;
    int start;
};

std::ostream &operator<<(std::ostream &out, const WordCase &c) {
    return out << '"' << c.text << "\" at " << c.position;
}

class FakeHostWordStart : public ::testing::TestWithParam<WordCase> {};

TEST_P(FakeHostWordStart, GoesBackOverOneClassOfCharacters) {
    const WordCase &c = GetParam();
    FakeHost host;
    host.document.SetText(c.text);
    const LRESULT start = SendMessageW(host.MainHandle(), SCI_WORDSTARTPOSITION,
        static_cast<WPARAM>(c.position), c.onlyWordCharacters ? 1 : 0);
    EXPECT_EQ(start, c.start);
}

INSTANTIATE_TEST_SUITE_P(Texts, FakeHostWordStart,
    ::testing::Values(WordCase{"<cfset my_var2", 14, true, 7}, WordCase{"<cfset", 6, true, 1},
        WordCase{"<cfset ", 7, true, 7}, WordCase{"a <", 3, true, 3}, WordCase{"a <<", 4, false, 2},
        WordCase{"a  ", 3, false, 1}, WordCase{"abc", 0, true, 0}));

TEST(FakeHost, ConfigDirectoryIsCutToTheBuffer) {
    FakeHost host;
    host.configDir = u"C:\\config";
    WCHAR buffer[4];
    SendMessageW(host.HostHandle(), NPPM_GETPLUGINSCONFIGDIR, 4, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::u16string(buffer), u"C:\\");
}

TEST(FakeHost, RecordsListsAndTheirState) {
    FakeHost host;
    host.document.SetText("cf");
    host.caret = 2;
    const char list[] = "cfif cfset";
    SendMessageW(host.SecondHandle(), SCI_AUTOCSHOW, 2, reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(SendMessageW(host.SecondHandle(), SCI_AUTOCACTIVE, 0, 0), 1);
    SendMessageW(host.SecondHandle(), SCI_AUTOCCANCEL, 0, 0);
    EXPECT_FALSE(host.autoCompletionActive);

    ASSERT_EQ(host.ListsShown().size(), 1u);
    EXPECT_EQ(host.ListsShown()[0], "cfif cfset");
    EXPECT_EQ(host.LastSent(SCI_AUTOCSHOW).window, FakeHost::Window::SecondView);
    EXPECT_EQ(host.Cancels(), 1);
}

// A message a test expects but the plug-in never sent fails that test with
// a message, instead of handing it a null record to crash on.
TEST(FakeHost, AMessageNeverSentFailsTheTestThatReadsIt) {
    FakeHost host;
    EXPECT_EQ(host.Last(SCI_CALLTIPSHOW), nullptr);
    EXPECT_NONFATAL_FAILURE(
        {
            const FakeHost::Message &none = host.LastSent(SCI_CALLTIPSHOW);
            EXPECT_EQ(none.wParam, 0u);
            EXPECT_EQ(none.text, "");
        },
        "was never sent");
}

// The macro recorder keeps what was typed and what the component records
// (an SCI_INSERTTEXT), not text replaced through the target; playback types
// the characters again and makes the recorded insertion again.
TEST(FakeHost, RecordsAndPlaysBackAMacroAsTheComponentDoes) {
    FakeHost host;
    host.document.SetText("ab");
    host.caret = 2;
    SendMessageW(host.MainHandle(), SCI_STARTRECORD, 0, 0);
    host.Type("c");
    SendMessageW(host.MainHandle(), SCI_SETTARGETSTART, 1, 0);
    SendMessageW(host.MainHandle(), SCI_SETTARGETEND, 1, 0);
    EXPECT_EQ(SendMessageW(host.MainHandle(), SCI_REPLACETARGET, 1, reinterpret_cast<LPARAM>("T")), 1);
    SendMessageW(host.MainHandle(), SCI_INSERTTEXT, 0, reinterpret_cast<LPARAM>("I"));
    SendMessageW(host.MainHandle(), SCI_STOPRECORD, 0, 0);
    EXPECT_EQ(host.document.Text(), "IaTbc");
    EXPECT_EQ(host.caret, 5) << "moved on by both insertions before it";
    ASSERT_EQ(host.macro.size(), 2u);
    host.PlayMacro();
    EXPECT_EQ(host.document.Text(), "IIaTbcc");
}

// The component's comparison and search, as the real editors were seen to
// do them: signed bytes, only a to z folded, the list taken as sorted.
TEST(ComponentList, SearchesTheEntriesAsGiven) {
    using component::SearchList;
    using component::SplitList;
    struct Case {
        const char *list;
        const char *typed;
        int found;
    };
    const Case cases[] = {
        {"abs cfif cfset", "CFS", 2},
        {"abs cfif cfset", "cfx", -1},
        // "_" comes after the letters, so this order is the searched one.
        {"cfabort cf_socialplugin", "cf_", 1},
        {"cf_socialplugin cfabort", "cfa", -1},
        // Bytes from 0x80 come before everything.
        {"\xE9t\xE9 abs", "\xE9", 0},
        {"abs \xE9t\xE9", "\xE9", -1},
        // A separator at the start makes an empty entry.
        {" abs", "a", 1},
        {"", "a", -1},
        // The first of equal entries.
        {"CFIF cfif cfset", "cfi", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SearchList(SplitList(c.list, ' '), c.typed, true), c.found) << c.list << " / " << c.typed;
    EXPECT_EQ(SplitList(" a  b ", ' ').size(), 5u);
    EXPECT_EQ(SearchList(SplitList("CFIF", ' '), "cf", false), -1) << "case counts unless ignored";
}

// A key press: the plug-in hears of the character first, then the open list
// searches for what was typed since its start and hides when it finds none.
TEST(FakeHost, TheOpenListSearchesAfterThePluginHeardTheCharacter) {
    FakeHost host;
    host.wordCompletion = false;
    host.document.SetText("<cf");
    host.caret = 3;
    host.autoCompletionIgnoreCase = true;
    const char list[] = "cfif cfset";
    SendMessageW(host.MainHandle(), SCI_AUTOCSHOW, 2, reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(SendMessageW(host.MainHandle(), SCI_AUTOCPOSSTART, 0, 0), 3);
    host.Type("S");
    EXPECT_TRUE(host.autoCompletionActive);
    EXPECT_EQ(host.autoCompletionCurrent, 1);
    host.Type("x");
    EXPECT_FALSE(host.autoCompletionActive);
    EXPECT_EQ(host.Cancels(), 0) << "hidden by the list itself";

    // Shown with typed characters that no entry begins with, it hides at once.
    SendMessageW(host.MainHandle(), SCI_AUTOCSHOW, 2, reinterpret_cast<LPARAM>(list));
    EXPECT_FALSE(host.autoCompletionActive);
}

TEST(FakeHost, WordCompletionStepsAsideWhileAListIsOpen) {
    FakeHost host;
    host.document.SetText("arrayLen arrayNew x ");
    host.caret = host.document.Length();
    host.Type("ar");
    ASSERT_EQ(host.EditorWordLists().size(), 1u);
    EXPECT_EQ(host.EditorWordLists()[0], "arrayLen arrayNew");
    EXPECT_TRUE(host.autoCompletionActive);
    EXPECT_EQ(host.autoCompletionStart, host.caret - 1);
    host.Type("rayN");
    EXPECT_EQ(host.EditorWordLists().size(), 1u);
    EXPECT_EQ(host.autoCompletionCurrent, 1);
    EXPECT_TRUE(host.ListsShown().empty()) << "the editor's own list is no plug-in's";

    host.autoCompletionActive = false;
    host.Type(" q");
    EXPECT_EQ(host.EditorWordLists().size(), 1u) << "no other word begins with q";
}

}  // namespace
