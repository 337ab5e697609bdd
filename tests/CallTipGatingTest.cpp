// When a typed "(" asks for a call tip: inside the expression of a cfset,
// cfif or cfelseif tag on the caret's line, or in a cfscript region that
// began on an earlier line; never after a space or in default text. Driven
// through the host's character notification only, with the keyword sets the
// editor sends for the shipped language file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "plugin/PluginObjects.h"
#include "tests/support/AssistHarness.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/SharedContext.h"

namespace {

const char arrayToListTip[] = "String ArrayToList(Array array, [String delimiter])";

class CallTipGating : public SharedLexerTest {
protected:
    void SetUp() override {
        host.Attach();
        *thePlugin.pendingTagOpen = TagOpenMark{0, ""};
        SharedLexerTest::SetUp();
        if (HasFatalFailure())
            return;
        config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
            lexer->WordListSet(set, config.keywordSets[set].c_str());
        host.lexer = lexer;
    }
    void TearDown() override {
        host.lexer = nullptr;
        SharedLexerTest::TearDown();
        *thePlugin.pendingTagOpen = TagOpenMark{0, ""};
    }

    // The document is before + after, styled as the editor would have it;
    // the last character of before is the one just typed, the caret after it.
    void Type(const std::string &before, const std::string &after = "") {
        host.document.SetText(before + after);
        host.caret = static_cast<int>(before.size());
        LexWhole(*lexer, host.document);
        host.ClearRecord();
        host.NotifyCharAdded(static_cast<unsigned char>(before.back()));
    }

    FakeHost host;
    LanguageConfig config;
};

struct GatingCase {
    const char *what;
    const char *before;
    const char *after;
    const char *tip;  // "" for none
};

TEST_F(CallTipGating, TipOnlyWhereExpressionsAreWritten) {
    const GatingCase cases[] = {
        {"cfset expression", "<cfset x = arraytolist(", ")>", arrayToListTip},
        {"capitals", "<cfset x = ArrayToList(", ")>", arrayToListTip},
        {"cfif expression", "<cfif len(", "x) gt 1>", "Numeric Len(Object object)"},
        {"cfelseif expression", "<cfif a>\n<cfelseif len(", "x)>", "Numeric Len(Object object)"},
        {"cfscript from an earlier line", "<cfscript>\nx = arraytolist(", "a);\n</cfscript>", arrayToListTip},
        {"cfscript on the caret's line", "<cfscript>x = arraytolist(", "a);</cfscript>", ""},
        {"space before the parenthesis", "<cfset x = arraytolist (", ")>", ""},
        {"default text", "<p>arraytolist(", ")</p>", ""},
        {"default text at the end", "arraytolist(", "", ""},
        {"after a closed cfset", "<cfset x = 1> arraytolist(", "", ""},
        {"cfreturn expression", "<cfreturn len(", "x)>", "Numeric Len(Object object)"},
        {"after a closed cfreturn", "<cfreturn x> len(", "", ""},
        {"# in cfoutput from an earlier line", "<cfoutput>\n<p>#len(", "x)#</p>\n</cfoutput>",
         "Numeric Len(Object object)"},
        {"# in cfoutput on the caret's line", "<cfoutput>#len(", "x)#</cfoutput>", "Numeric Len(Object object)"},
        {"# in a ColdFusion attribute's value", "<cfparam name=\"a\" default=\"#len(", "x)#\">",
         "Numeric Len(Object object)"},
        {"# at the end of the document", "<cfoutput>\n#len(", "", "Numeric Len(Object object)"},
        {"after a closed # expression", "<cfoutput>\n#x# len(", "y)\n</cfoutput>", ""},
        {"right after a closed # expression", "<cfoutput>\n#x#len(", "y)\n</cfoutput>", ""},
        {"# outside cfoutput is text", "<p>#len(", "x)#</p>", ""},
        {"# in an HTML attribute's value outside cfoutput", "<a href=\"#len(", "x)#\">", ""},
    };
    for (const GatingCase &c : cases) {
        Type(c.before, c.after);
        const std::vector<std::string> tips = host.CallTips();
        if (*c.tip) {
            ASSERT_EQ(tips.size(), 1u) << c.what;
            EXPECT_EQ(tips[0], c.tip) << c.what;
            EXPECT_EQ(host.LastSent(SCI_CALLTIPSHOW).wParam, static_cast<WPARAM>(host.caret)) << c.what;
        } else {
            EXPECT_TRUE(tips.empty()) << c.what << ": " << tips[0];
        }
    }
}

// A name the catalogue lacks leaves the "(" to the later steps: here a "<"
// typed before the cfset name, so that the tag-name step reads after it.
TEST_F(CallTipGating, UnknownNameGoesOnToTheLaterSteps) {
    Type("<");
    ASSERT_EQ(thePlugin.pendingTagOpen->position, 1);
    Type("<cfset len(");
    ASSERT_EQ(host.CallTips().size(), 1u);
    EXPECT_EQ(host.CallTips()[0], "Numeric Len(Object object)");
    EXPECT_TRUE(host.ListsShown().empty());  // the tip ends the handling

    Type("<");
    Type("<cfset f(");
    EXPECT_TRUE(host.CallTips().empty());
    // The mark's step reads the two characters after the "<"; no tag name
    // goes on with "cfset f(", so no list comes.
    int markReads = 0;
    for (const FakeHost::Message &sent : host.Messages())
        markReads += sent.message == SCI_GETCHARAT &&
                     sent.wParam == static_cast<WPARAM>(thePlugin.pendingTagOpen->position);
    EXPECT_GE(markReads, 1);
    EXPECT_TRUE(host.ListsShown().empty());
}

}  // namespace
