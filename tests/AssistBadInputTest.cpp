// The editing assistant on input no editor should give it: carets at the
// document's ends, very long lines, line states and styles it never wrote,
// and a host that answers position messages with -1 or garbage.
#include <gtest/gtest.h>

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
    // Forget what the lexer stored, as a document loaded but not styled yet.
    const std::string text = host.document.Text();
    host.document.SetText(text);
    host.lexer = nullptr;
    for (const char *typed : typingSequences) {
        host.autoCompletionActive = false;
        Type(typed);
    }
    auto words = [](const std::string &text) {
        const std::vector<std::string> list = WordsOf(text);
        return std::set<std::string>(list.begin(), list.end());
    };
    for (const std::string &list : Lists())
        EXPECT_TRUE(words(list) == words(ShippedSet(0)) || words(list) == words(ShippedSet(1))) << list.substr(0, 40);
}

TEST_F(AssistBadInput, ADocumentAnotherLexerStyled) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string page =
        "<cfquery name=\"q\">\nSELECT a FROM t\n</cfquery>\n<cfloop from=\"1\" to=\"2\"><div>\n|\n</div>";
    for (int round = 0; round < 20; ++round) {
        Open(page);
        host.lexer = nullptr;
        // Styles and line states as some other lexer leaves them.
        std::vector<unsigned char> styles(host.document.Length());
        for (int line = 0; line < host.document.LineCount(); ++line)
            host.document.lineStates[line] = static_cast<int>(random());
        host.document.StartStyling(0, 31);
        std::string bytes;
        for (int i = 0; i < host.document.Length(); ++i)
            bytes += static_cast<char>(byte(random));
        host.document.SetStyles(static_cast<int>(bytes.size()), bytes.data());
        for (const char *typed : typingSequences) {
            host.autoCompletionActive = false;
            Type(typed);
        }
    }
    SUCCEED() << "no crash and no read outside the document";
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
// list comes from a position the document does not have.
TEST_P(AssistGarbageAnswer, NeitherCrashesNorShowsStrangeLists) {
    const GarbageCase &c = GetParam();
    const std::string pages[] = {"<cfquery|>", "<cfloop from=\"1\" to=\"2\">\n<div>\n|",
        "<cfquery dbtype|>", "<cfscript>\nx = |;\n</cfscript>"};
    for (const std::string &page : pages) {
        Open(page);
        host.forcedAnswers[c.message] = c.answer;
        for (const char *typed : typingSequences) {
            host.autoCompletionActive = false;
            Type(typed);
        }
        host.forcedAnswers.clear();
    }
    const std::string allowed[] = {ShippedSet(0), ShippedSet(1), ShippedSet(2), "cfloop>", "div>",
        "cfscript>", "hql\" query\""};
    for (const std::string &list : Lists()) {
        bool known = list.find("blockfactor= ") == 0;
        for (const std::string &text : allowed)
            known = known || list == text;
        EXPECT_TRUE(known) << list.substr(0, 60);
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

TEST_F(AssistBadInput, CaretPastTheDocumentOffersNothing) {
    Open("<cfquery|>");
    host.forcedAnswers[SCI_GETCURRENTPOS] = host.document.Length() + 5;
    Type(" ");
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(ViewMessages(SCI_GETCHARAT), 0);
}

}  // namespace
