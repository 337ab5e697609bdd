// The editing assistant on input no editor should give it: carets at the
// document's ends, very long lines, line states and styles it never wrote,
// and a host that answers position messages with -1 or garbage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "tests/support/AssistHarness.h"

namespace {

using AssistBadInput = AssistTest;

// What any of these characters may bring: a list of the shipped sets or of
// the database, or a closing tag; never anything else.
const char *const typingSequences[] = {" ", "<cf", "</", "=\"", "<di", "(", "abc", ">", "<"};

// Types each sequence at the caret, each with no list open before it.
void TypeEverySequence(FakeHost &host) {
    for (const char *typed : typingSequences) {
        host.autoCompletionActive = false;
        host.Type(typed);
    }
}

// Two list texts with the same entries, in any order and letter case: the
// plug-in shows a set sorted, without repeats, and the query set in capitals.
bool SameEntries(const std::string &shown, const std::string &text) {
    auto entries = [](const std::string &list) {
        std::set<std::string> words;
        for (std::string word : WordsOf(list)) {
            for (char &c : word)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            words.insert(word);
        }
        return words;
    };
    return entries(shown) == entries(text);
}

TEST_F(AssistBadInput, CaretAtTheStartOfTheDocument) {
    Open("|<cfquery>");
    for (const char c : std::string("< =\"/(a")) {
        host.caret = 0;
        host.NotifyCharAdded(c);
    }
    EXPECT_TRUE(Lists().empty());
}

TEST_F(AssistBadInput, CaretAtTheEndOfTheDocument) {
    Open("<cfloop index=\"i\" from=\"1\" to=\"2\">|");
    Type("</");
    ExpectLastList(0, "cfloop>");
}

TEST_F(AssistBadInput, LinesOfAHundredThousandCharacters) {
    const std::string filler(100000, 'x');
    Open("<cfloop index=\"i\" from=\"1\" to=\"2\">" + filler + "|");
    Type("</");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "cfloop>");

    // A long line between the caret's line and its fold parent.
    Open("<cfloop index=\"i\" from=\"1\" to=\"2\">\n" + filler + "\n|");
    Type("</");
    ASSERT_EQ(Lists().size(), 1u);
    ExpectLastList(0, "cfloop>");

    Open("<cfquery " + filler + "|>");
    Type("=\"");
    EXPECT_TRUE(Lists().empty());
}

TEST_F(AssistBadInput, LineStatesAndStylesTheLexerNeverWrote) {
    Open("<cfquery name=\"q\">\nSELECT |\n</cfquery>");
    // Forget what the lexer stored, as a document loaded but not styled yet;
    // typing restyles only from the caret's line, so the lines before it keep
    // no styles and no line states.
    const std::string text = host.document.Text();
    host.document.SetText(text);
    host.outsideReads = 0;
    TypeEverySequence(host);
    ASSERT_FALSE(Lists().empty()) << "tag names are still offered";
    for (const std::string &list : Lists())
        EXPECT_TRUE(SameEntries(list, ShippedSet(0)) || SameEntries(list, ShippedSet(1))) << list.substr(0, 40);
    EXPECT_EQ(host.outsideReads, 0);
    EXPECT_EQ(host.document.OutOfRangeReads(), 0);
}

// The lists a page may bring: those it offers with the lexer styling it as
// the user types, and any whole keyword set (a wrong style or line state may
// make another set fit); never one made of what lies outside the document.
std::vector<std::string> AllowedLists(const std::vector<std::string> &honest, const LanguageData &context,
                                      const LanguageConfig &config) {
    std::vector<std::string> allowed = honest;
    for (int set = 0; set < LanguageConfig::keywordSetCount; ++set) {
        allowed.push_back(config.keywordSets[set]);
        if (context.wordListTexts[set])
            allowed.push_back(context.wordListTexts[set].get());
    }
    return allowed;
}

// Lists are shown sorted and without repeats, so a keyword set counts by its entries.
void ExpectOnlyAllowed(const std::vector<std::string> &lists, const std::vector<std::string> &allowed) {
    for (const std::string &list : lists) {
        const bool found = std::any_of(allowed.begin(), allowed.end(),
                                       [&list](const std::string &text) { return SameEntries(list, text); });
        EXPECT_TRUE(found) << list.substr(0, 60);
    }
}

// Styles and line states as some other lexer leaves them.
void StyleAsAnotherLexer(MemoryDocument &document, std::mt19937 &random) {
    std::uniform_int_distribution<int> byte(0, 255);
    for (int line = 0; line < document.LineCount(); ++line)
        document.lineStates[line] = static_cast<int>(random());
    document.StartStyling(0, 31);
    std::string bytes;
    for (int i = 0; i < document.Length(); ++i)
        bytes += static_cast<char>(byte(random));
    document.SetStyles(static_cast<int>(bytes.size()), bytes.data());
}

// While another lexer is the view's, its document is none of the
// assistant's business: nothing is offered and the document is not read.
// Once ours is the view's lexer again, before it has restyled what the other
// one left, lists still come only from the page or the shipped sets, and
// nothing outside the document is asked for.
TEST_F(AssistBadInput, ADocumentAnotherLexerStyled) {
    std::mt19937 random(7);
    const std::string page =
        "<cfquery name=\"q\">\nSELECT a FROM t\n</cfquery>\n<cfloop from=\"1\" to=\"2\"><div>\n|\n</div>";
    Open(page);
    TypeEverySequence(host);
    ASSERT_FALSE(Lists().empty());
    const std::vector<std::string> allowed = AllowedLists(Lists(), *context, config);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Open(page);
        StyleAsAnotherLexer(host.document, random);
        host.lexer = nullptr;
        const int readsBefore = host.document.InterfaceReads();
        TypeEverySequence(host);
        EXPECT_TRUE(Lists().empty()) << Lists().front().substr(0, 60);
        EXPECT_TRUE(host.CallTips().empty());
        EXPECT_EQ(host.document.InterfaceReads(), readsBefore) << "the document was read";
        host.lexer = lexer;

        Open(page);
        StyleAsAnotherLexer(host.document, random);
        host.outsideReads = 0;
        TypeEverySequence(host);
        ExpectOnlyAllowed(Lists(), allowed);
        EXPECT_EQ(host.outsideReads, 0) << "the editor was asked about a place outside the document";
        EXPECT_EQ(host.document.OutOfRangeReads(), 0);
    }
}

struct GarbageCase {
    UINT message;
    LRESULT answer;
};

std::ostream &operator<<(std::ostream &out, const GarbageCase &c) {
    return out << "message " << c.message << " answered " << c.answer;
}

class AssistGarbageAnswer : public AssistTest, public ::testing::WithParamInterface<GarbageCase> {};

// Whatever the host answers, nothing is read outside the document and no
// list comes but a shipped set or one the page offers with an honest host;
// each page's lists are checked before the next page.
TEST_P(AssistGarbageAnswer, NeitherCrashesNorShowsStrangeLists) {
    const GarbageCase &c = GetParam();
    const std::string pages[] = {"<cfquery|>", "<cfloop from=\"1\" to=\"2\">\n<div>\n|",
        "<cfquery dbtype|>", "<cfscript>\nx = |;\n</cfscript>"};
    for (const std::string &page : pages) {
        SCOPED_TRACE(page);
        Open(page);
        TypeEverySequence(host);
        const std::vector<std::string> honest = Lists();
        ASSERT_FALSE(honest.empty()) << "the page offers something";

        Open(page);
        host.forcedAnswers[c.message] = c.answer;
        TypeEverySequence(host);
        host.forcedAnswers.clear();
        ExpectOnlyAllowed(Lists(), AllowedLists(honest, *context, config));
        // The editor answers any position it is asked about; the document
        // the assistant reads itself must never be read outside.
        EXPECT_EQ(host.document.OutOfRangeReads(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AssistGarbageAnswer,
    ::testing::Values(GarbageCase{SCI_GETCURRENTPOS, -1}, GarbageCase{SCI_GETCURRENTPOS, 0x7FFFFFF0},
        GarbageCase{SCI_LINEFROMPOSITION, -1}, GarbageCase{SCI_LINEFROMPOSITION, 1 << 30},
        GarbageCase{SCI_POSITIONFROMLINE, -1}, GarbageCase{SCI_POSITIONFROMLINE, 0x7FFFFFF0},
        GarbageCase{SCI_WORDSTARTPOSITION, -1}, GarbageCase{SCI_WORDSTARTPOSITION, 0x7FFFFFF0},
        GarbageCase{SCI_GETFOLDPARENT, -7}, GarbageCase{SCI_GETFOLDPARENT, 1 << 30},
        GarbageCase{SCI_GETLINESTATE, -1}, GarbageCase{SCI_GETSTYLEAT, 255},
        GarbageCase{SCI_GETCHARAT, -1},
        // The ends of the int range, where a careless difference overflows.
        GarbageCase{SCI_GETCURRENTPOS, INT_MIN}, GarbageCase{SCI_POSITIONFROMLINE, INT_MIN},
        GarbageCase{SCI_WORDSTARTPOSITION, INT_MIN}, GarbageCase{SCI_GETFOLDPARENT, INT_MAX},
        GarbageCase{SCI_GETFOLDPARENT, INT_MIN}, GarbageCase{SCI_LINEFROMPOSITION, INT_MIN}));

// The fold parent's line is scanned up to where the next line starts; a
// host that puts that start past the document's end must not make the
// assistant walk there. The caret's own line start stays right.
TEST_F(AssistBadInput, TheLineAfterTheFoldParentStartingPastTheEnd) {
    for (const int beyond : {1, 5, 0x7FFFFFF0 - 100}) {
        SCOPED_TRACE(beyond);
        Open("<div>\n<p>x</p>\n|");
        ASSERT_EQ(FoldParent(host.document, 2), 0);
        host.forcedAnswersFor[{SCI_POSITIONFROMLINE, 1}] = host.document.Length() + beyond;
        host.outsideReads = 0;
        Type("</");
        host.forcedAnswersFor.clear();
        EXPECT_EQ(host.outsideReads, 0);
        EXPECT_EQ(host.document.OutOfRangeReads(), 0);
        ASSERT_EQ(Lists().size(), 1u);
        ExpectLastList(0, "div>");
    }
}

TEST_F(AssistBadInput, CaretPastTheDocumentOffersNothing) {
    Open("<cfquery|>");
    host.forcedAnswers[SCI_GETCURRENTPOS] = host.document.Length() + 5;
    Type(" ");
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(ViewMessages(SCI_GETCHARAT), 0);
}

}  // namespace
