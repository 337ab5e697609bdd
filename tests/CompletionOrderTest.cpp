// The list texts the assistant builds, judged by the editing component's own
// search as the real editors were seen to run it (tests/support/ComponentList):
// every prefix of every entry must find that entry, or the list hides itself
// while the user types.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/CompletionOrder.h"
#include "tests/support/AssistHarness.h"
#include "tests/support/ComponentList.h"
#include "tests/support/LanguageConfig.h"

namespace {

std::string Sorted(const std::string &text) {
    return SortCompletionList(text.data(), text.size());
}

std::set<std::string> DistinctWords(const std::string &text) {
    const std::vector<std::string> words = WordsOf(text);
    return std::set<std::string>(words.begin(), words.end());
}

struct OrderCase {
    const char *what;
    std::string text;
};

std::vector<OrderCase> OrderCases() {
    const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
    std::vector<OrderCase> cases = {
        {"underscore after the letters", "cf_socialplugin cfabort cfadmin cf_x cfz"},
        {"bytes from 0x80 before everything", "abc \xE9t\xE9 ab\xE9 ab a\xFF _x Zed zed"},
        {"an entry and its longer ones", "abstract abs ab absx a"},
        {"digits, signs and suffixes", "name= name2= na_me= n\" name\" 1st x-y x_y"},
        {"case variants", "CFIF cfif Cfif cfelse CFELSE"},
        {"user's words in front", "zeta alpha  " + config.keywordSets[1]},
    };
    for (int set : {0, 1, 2, 5, 6, 7})
        cases.push_back({"shipped set", config.keywordSets[set]});
    cases.push_back({"shipped query set in capitals", Capitals(config.keywordSets[6])});
    return cases;
}

TEST(CompletionOrder, EveryPrefixFindsItsEntry) {
    for (const OrderCase &c : OrderCases()) {
        SCOPED_TRACE(c.what);
        const std::string list = Sorted(c.text);
        EXPECT_TRUE(EveryEntryIsFound(list, ' ')) << list.substr(0, 80);
        EXPECT_EQ(DistinctWords(list), DistinctWords(c.text)) << "the same entries";
        EXPECT_EQ(WordsOf(list).size(), DistinctWords(c.text).size()) << "each once";
        EXPECT_EQ(component::SplitList(list, ' ').size(), WordsOf(list).size()) << "no empty entry";
    }
}

// The shipped texts as they come lose entries in the component's search:
// what the sorting is for.
TEST(CompletionOrder, TheShippedSetsAsSentAreNotInThatOrder) {
    const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
    for (int set : {1, 2, 6})
        EXPECT_FALSE(EveryEntryIsFound(config.keywordSets[set], ' ')) << "set " << set;
    EXPECT_FALSE(EveryEntryIsFound(Capitals(config.keywordSets[6]), ' '));
}

TEST(CompletionOrder, EqualEntriesKeepTheirOrderAndRepeatsGo) {
    EXPECT_EQ(Sorted("cfset CFIF cfif cfset CFIF"), "CFIF cfif cfset");
    EXPECT_EQ(Sorted("  b  a "), "a b");
    EXPECT_EQ(Sorted(""), "");
    EXPECT_EQ(Sorted("   "), "");
}

// An entry that goes on from another with a byte from 0x80: that byte is
// negative as the component holds it, below the shorter entry's end.
TEST(CompletionOrder, AnEntryGoingOnWithAHighByteComesBeforeTheShorterOne) {
    const struct {
        const char *text;
        const char *sorted;
    } cases[] = {
        {"ab ab\xE9", "ab\xE9 ab"},
        {"ab\xE9 ab", "ab\xE9 ab"},
        {"ab\xE9 ab abc", "ab\xE9 ab abc"},
        {"AB ab\x80x Ab\xFF", "ab\x80x Ab\xFF AB"},
        {"ab_ ab ab\xE9", "ab\xE9 ab ab_"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Sorted(c.text), c.sorted) << c.text;
        EXPECT_TRUE(EveryEntryIsFound(Sorted(c.text))) << c.text;
    }
}

// Many entries that compare equal (more than a sort's small-range pass
// handles on its own), mixed with others: they keep the order they came in.
TEST(CompletionOrder, ManyEqualEntriesKeepTheirOrder) {
    std::vector<std::string> variants;
    for (int bits = 0; bits < 64; ++bits) {
        std::string word = "cfoutput";
        for (int i = 0; i < 6; ++i)
            if (bits & (1 << i))
                word[static_cast<size_t>(i)] = static_cast<char>(word[static_cast<size_t>(i)] - ('a' - 'A'));
        variants.push_back(word);
    }
    // A fixed shuffle, and other entries before and after them between.
    std::string text, expected;
    std::vector<std::string> shuffled;
    for (size_t i = 0; i < variants.size(); ++i) {
        shuffled.push_back(variants[(i * 37) % variants.size()]);
        text += shuffled.back() + " zz" + std::to_string(i) + " aa" + std::to_string(i) + " ";
    }
    std::vector<std::string> kept;
    for (const std::string &word : WordsOf(Sorted(text)))
        if (word.size() == 8)
            kept.push_back(word);
    EXPECT_EQ(kept, shuffled);
}

// The comparison itself against the component's own, for every pair of a
// few telling bytes, as prefixes and as whole entries.
TEST(CompletionOrder, ComparesAsTheComponent) {
    const std::string bytes = std::string("aAzZ_=\"09 ~") + "\x7F\x80\xE9\xFF";
    std::vector<std::string> words = {""};
    for (char x : bytes)
        for (char y : bytes)
            words.push_back(std::string(1, x) + y);
    for (char x : bytes)
        words.push_back(std::string(1, x));
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const std::string &typed : words) {
        for (const std::string &entry : words) {
            if (typed.empty())
                continue;
            EXPECT_EQ(sign(CompareCompletionPrefix(typed.data(), typed.size(), entry.data(), entry.size())),
                      sign(component::CompareNCaseInsensitive(typed.c_str(), entry.c_str(), typed.size())))
                << typed << " / " << entry;
        }
    }
}

}  // namespace
