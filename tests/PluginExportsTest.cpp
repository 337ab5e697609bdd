// The plug-in exports as the host calls them: name, menu, messages, the
// Unicode answer, and the handles that setInfo hands over.
#include <gtest/gtest.h>

#include <string>

#include "plugin/AboutBox.h"
#include "plugin/PluginExports.h"
#include "plugin/PluginMenu.h"
#include "plugin/PluginObjects.h"
#include "tests/support/FakeHost.h"

namespace {

TEST(PluginExports, NameKeepsTheMenuAccelerator) {
    EXPECT_EQ(std::u16string(getName()), u"&ColdFusion Lexer");
}

TEST(PluginExports, MenuEndsWithTheAboutCommandOnEveryCall) {
    int first = 0;
    int second = 0;
    FuncItem *items = getFuncsArray(&first);
    // Same address and same count: a second call must not build another table or append About
    // again.
    EXPECT_EQ(getFuncsArray(&second), items);
    EXPECT_EQ(first, menuItemCount);
    EXPECT_EQ(second, menuItemCount);

    const FuncItem &about = items[menuItemCount - 1];
    EXPECT_EQ(std::u16string(about._itemName), u"&About...");
    EXPECT_EQ(about._pFunc, &ShowAbout);
    EXPECT_FALSE(about._init2Check);
    EXPECT_EQ(about._pShKey, nullptr);
}

// Each byte becomes one UTF-16 unit, which is right only for ASCII; a multi-byte UTF-8 character
// would come out garbled.
std::u16string Widened(const std::string &ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// The author and the web address the build was configured with, each on its
// own line, then an empty line and the reference data's licence notice.
TEST(PluginExports, AboutTextNamesTheAuthorAndTheWebAddress) {
    const std::u16string text(aboutText);
    EXPECT_EQ(text, u"Brindlewick by " + Widened(BRINDLEWICK_AUTHOR) + u"\n" + Widened(BRINDLEWICK_WEBSITE) +
                        u"\n\nReference data from cfdocs, Copyright (c) 2013 Foundeo Inc, MIT licence "
                        u"(THIRD-PARTY-NOTICES.txt)\n");
    EXPECT_NE(std::string(BRINDLEWICK_AUTHOR), "");
    EXPECT_EQ(std::string(BRINDLEWICK_WEBSITE).rfind("https://", 0), 0u);
    EXPECT_EQ(std::u16string(aboutTitle), u"Brindlewick v0.6.0 beta");
}

TEST(PluginExports, MessageProcAcceptsEveryMessage) {
    // The list includes both ends of the UINT range; the answer stays 1 for each.
    const UINT messages[] = {0, 1, 0x0111, NPPM_GETCURRENTBUFFERID, 0x7FFF, 0xFFFFFFFFu};
    for (UINT message : messages)
        EXPECT_EQ(messageProc(message, 3, -3), 1) << message;
}

TEST(PluginExports, IsUnicodeWhateverTheHostState) {
    // Asked before this test attaches its host and again after, since the answer must not depend
    // on it.
    EXPECT_EQ(isUnicode(), 1);
    FakeHost host;
    host.Attach();
    EXPECT_EQ(isUnicode(), 1);
}

TEST(PluginExports, SetInfoStoresTheHandlesInThePlugin) {
    FakeHost host;
    host.Attach();

    // The host handle must arrive both in thePlugin.host and in the global nppData.
    EXPECT_EQ(thePlugin.host.handle, host.HostHandle());
    EXPECT_EQ(thePlugin.host.scintillaMain, host.MainHandle());
    EXPECT_EQ(thePlugin.host.scintillaSecond, host.SecondHandle());
    EXPECT_EQ(nppData._nppHandle, host.HostHandle());
    EXPECT_TRUE(hostIsUnicode);
}

TEST(PluginExports, PendingTagOpenStartsCleared) {
    // ASSERT stops the test on null before the next lines dereference it. thePlugin outlives each
    // test, so the values hold only if no earlier test in the process left a tag pending.
    ASSERT_NE(thePlugin.pendingTagOpen, nullptr);
    EXPECT_EQ(thePlugin.pendingTagOpen->position, 0);
    EXPECT_STREQ(thePlugin.pendingTagOpen->text, "");
}

}  // namespace
