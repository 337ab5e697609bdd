// The test host's own answers that other tests lean on: fold parents and word
// starts computed as the editor computes them.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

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
    const char list[] = "cfif cfset";
    SendMessageW(host.SecondHandle(), SCI_AUTOCSHOW, 2, reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(SendMessageW(host.SecondHandle(), SCI_AUTOCACTIVE, 0, 0), 1);
    SendMessageW(host.SecondHandle(), SCI_AUTOCCANCEL, 0, 0);
    EXPECT_FALSE(host.autoCompletionActive);

    ASSERT_EQ(host.ListsShown().size(), 1u);
    EXPECT_EQ(host.ListsShown()[0], "cfif cfset");
    EXPECT_EQ(host.Last(SCI_AUTOCSHOW)->window, FakeHost::Window::SecondView);
    EXPECT_EQ(host.Cancels(), 1);
}

}  // namespace
