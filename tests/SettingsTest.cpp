// The assistant's four switches: how Brindlewick.ini is read and written,
// the menu that shows and turns them, and what each one turns off.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "plugin/PluginExports.h"
#include "plugin/PluginMenu.h"
#include "plugin/PluginObjects.h"
#include "plugin/Settings.h"
#include "tests/support/AssistHarness.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Describe(const AssistSettings &values) {
    return std::string(values.matchTags ? "M" : "m") + (values.closeTags ? "C" : "c") +
           (values.completionLists ? "L" : "l") + (values.callTips ? "T" : "t");
}

const std::string defaults = "McLT";

struct ParseCase {
    const char *text;
    const char *expected;
};

TEST(SettingsText, ReadsWhatItSaysPlainlyAndDefaultsTheRest) {
    const ParseCase cases[] = {
        {"", "McLT"},
        {"[Brindlewick]\r\nHighlightMatchingTags=0\r\nCloseTagsAutomatically=1\r\nCompletionLists=0\r\nCallTips=0\r\n",
         "mClt"},
        {"CloseTagsAutomatically=1", "MCLT"},                       // no section, no line end
        {"  CallTips = 0  \n", "McLt"},                             // blanks around both parts
        {"CallTips=0\rCompletionLists=0\r", "Mclt"},                // lone CR line ends
        {"CallTips=yes\nCompletionLists=2\nHighlightMatchingTags=", "McLT"},  // values not 0 or 1
        {"calltips=0\nCallTip=0\nCallTipsX=0\n", "McLT"},           // names are exact
        {"CallTips=0\nCallTips=1\n", "McLT"},                       // the later one wins
        {"\x01\xff\xfe=\n=0\n==1\nCallTips=0=1\n", "McLT"},         // garbage
        {"; CallTips=0\n", "McLT"},                                 // no name "; CallTips"
    };
    for (const ParseCase &c : cases) {
        const std::string text(c.text);
        EXPECT_EQ(Describe(ParseSettings(text.data(), text.size())), c.expected) << text;
    }
    // Text past a NUL is still read as text: the length decides, not the terminator.
    const std::string withNul("X\0\nCallTips=0\n", 14);
    EXPECT_EQ(Describe(ParseSettings(withNul.data(), withNul.size())), "McLt");
}

TEST(SettingsText, WhatIsWrittenReadsBackTheSame) {
    for (int bits = 0; bits < 16; ++bits) {
        AssistSettings values;
        values.matchTags = bits & 1;
        values.closeTags = bits & 2;
        values.completionLists = bits & 4;
        values.callTips = bits & 8;
        const std::string text = FormatSettings(values);
        EXPECT_EQ(Describe(ParseSettings(text.data(), text.size())), Describe(values)) << text;
    }
}

class SettingsFile : public ScratchFolderTest {
protected:
    SettingsFile() : ScratchFolderTest("brindlewick-settings") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        folder = scratch;
        file = folder / "Brindlewick.ini";
    }

    WideText Folder() const { return Widen(folder.string()); }

    fs::path folder;
    fs::path file;
};

TEST_F(SettingsFile, MissingUnreadableOrGarbledMeansTheDefaults) {
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "missing";
    EXPECT_EQ(Describe(ReadSettingsFile(WideText())), defaults) << "no folder";

    fs::create_directory(file);
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "a folder in its place";
    fs::remove(file);

    WriteFile(file, std::string(40000, '\xee'));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "binary";

    // A file far larger than settings can be is not read at all.
    WriteFile(file, "CallTips=0\n" + std::string(100000, '\n'));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "too large";

    WriteFile(file, "CallTips=0\n");
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "McLt") << "a plain file";
}

TEST_F(SettingsFile, WriteReplacesTheFileWhole) {
    WriteFile(file, std::string(5000, 'x'));
    AssistSettings values;
    values.closeTags = true;
    ASSERT_TRUE(WriteSettingsFile(Folder(), values));
    EXPECT_EQ(ReadFile(file), FormatSettings(values));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "MCLT");
    EXPECT_FALSE(fs::exists(folder / "Brindlewick.ini.tmp"));
}

TEST_F(SettingsFile, LinksAreReplacedNeverWrittenThrough) {
    const fs::path target = folder / "elsewhere.txt";
    WriteFile(target, "precious");
    fs::create_symlink(target, file);
    // A link in the temporary file's place, too, as an attacker would leave it.
    const fs::path other = folder / "other.txt";
    WriteFile(other, "also precious");
    fs::create_symlink(other, folder / "Brindlewick.ini.tmp");

    AssistSettings values;
    values.callTips = false;
    ASSERT_TRUE(WriteSettingsFile(Folder(), values));
    EXPECT_EQ(ReadFile(target), "precious");
    EXPECT_EQ(ReadFile(other), "also precious");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(file), FormatSettings(values));
}

// Run as an ordinary user, in a child process, since root writes anywhere.
TEST_F(SettingsFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    WriteFile(file, "CallTips=0\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const int cannotRun = 99;
    const pid_t child = fork();
    if (child == 0) {
        if (!RunAsOrdinaryUser())
            _exit(cannotRun);
        AssistSettings values;
        const bool wrote = WriteSettingsFile(Folder(), values);
        const bool wroteMissing = WriteSettingsFile(Widen((folder / "missing").string()), values);
        _exit(wrote || wroteMissing ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == cannotRun)
        GTEST_SKIP() << "no ordinary user to write as";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write into a folder it cannot write succeeded";
    EXPECT_EQ(ReadFile(file), "CallTips=0\n");
    EXPECT_FALSE(fs::exists(folder / "Brindlewick.ini.tmp"));
}

// The menu as the host builds it, and the commands as the user runs them.
class SettingsMenu : public SettingsFile {
protected:
    void SetUp() override {
        SettingsFile::SetUp();
        const WideText wide = Folder();
        host.configDir = std::u16string(wide.begin(), wide.end());
    }
    void TearDown() override {
        settings = AssistSettings();
        SettingsFile::TearDown();
    }
    FakeHost host;
};

TEST_F(SettingsMenu, FourSwitchesGoToDefinitionTheOutlineASeparatorAndAbout) {
    host.Attach();
    int count = 0;
    const FuncItem *items = getFuncsArray(&count);
    ASSERT_EQ(count, menuItemCount);
    const char16_t *const names[] = {u"Highlight matching tags", u"Close tags automatically", u"Completion lists",
                                     u"Call tips", u"Go to definition", u"ColdFusion Outline", u"",
                                     u"&About..."};
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(std::u16string(items[i]._itemName), names[i]) << i;
        EXPECT_EQ(items[i]._pShKey == nullptr, i != menuGoToDefinition) << i;
        EXPECT_EQ(items[i]._pFunc == nullptr, i == menuSeparator) << i;
    }
    // Alt+F12, which none of the editor's own commands has.
    const ShortcutKey *key = items[menuGoToDefinition]._pShKey;
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->_isCtrl);
    EXPECT_TRUE(key->_isAlt);
    EXPECT_FALSE(key->_isShift);
    EXPECT_EQ(key->_key, 0x7B);
    EXPECT_FALSE(host.MenuChecked(menuGoToDefinition));
    EXPECT_FALSE(host.MenuChecked(menuOutline));
    // The defaults, shown as the host shows a record's first mark.
    EXPECT_TRUE(host.MenuChecked(menuMatchTags));
    EXPECT_FALSE(host.MenuChecked(menuCloseTags));
    EXPECT_TRUE(host.MenuChecked(menuCompletionLists));
    EXPECT_TRUE(host.MenuChecked(menuCallTips));
    EXPECT_FALSE(host.MenuChecked(menuAbout));
}

TEST_F(SettingsMenu, TheFileReadAtStartSetsTheMarks) {
    WriteFile(file, "HighlightMatchingTags=0\nCloseTagsAutomatically=1\n");
    host.Attach();
    EXPECT_EQ(Describe(settings), "mCLT");
    EXPECT_FALSE(host.MenuChecked(menuMatchTags));
    EXPECT_TRUE(host.MenuChecked(menuCloseTags));

    // At ready the marks go out once more, by the numbers the host wrote.
    host.menuChecks.clear();
    host.Notify(NPPN_READY);
    EXPECT_EQ(host.menuChecks.size(), 4u);
    EXPECT_FALSE(host.MenuChecked(menuMatchTags));
    EXPECT_TRUE(host.MenuChecked(menuCloseTags));
    EXPECT_TRUE(host.MenuChecked(menuCompletionLists));
    EXPECT_TRUE(host.MenuChecked(menuCallTips));
}

TEST_F(SettingsMenu, ACommandTurnsItsSwitchMovesTheMarkAndWritesTheFile) {
    host.Attach();
    struct Case {
        int item;
        const char *after;
    };
    const Case cases[] = {
        {menuCloseTags, "MCLT"}, {menuCallTips, "MCLt"}, {menuCompletionLists, "MClt"},
        {menuMatchTags, "mClt"}, {menuCloseTags, "mclt"},
    };
    for (const Case &c : cases) {
        const bool before = host.MenuChecked(c.item);
        host.RunMenuCommand(c.item);
        EXPECT_EQ(Describe(settings), c.after);
        EXPECT_EQ(host.MenuChecked(c.item), !before) << c.item;
        EXPECT_EQ(Describe(ReadSettingsFile(Folder())), c.after);
    }
}

TEST_F(SettingsMenu, AFileThatCannotBeWrittenLeavesTheSwitchTurned) {
    host.configDir = u"/nonexistent-brindlewick-folder";
    host.Attach();
    host.RunMenuCommand(menuCallTips);
    EXPECT_FALSE(settings.callTips);
    EXPECT_FALSE(host.MenuChecked(menuCallTips));
}

// What the switches turn off, typed as the user types.
class SettingsAssist : public AssistTest {
protected:
    void TearDown() override {
        settings = AssistSettings();
        AssistTest::TearDown();
    }
};

TEST_F(SettingsAssist, CompletionListsOffShowsNoList) {
    Open("<p>text |\n");
    Type("<cf");
    ASSERT_EQ(Lists().size(), 1u) << "a tag list while lists are on";
    settings.completionLists = false;
    Open("<p>text |\n");
    Type("<cf");
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(host.Sent(SCI_AUTOCSHOW), 0);
}

TEST_F(SettingsAssist, CallTipsOffShowsNoTip) {
    Open("<cfset x = |>");
    Type("len(");
    ASSERT_EQ(host.CallTips().size(), 1u) << "a tip while tips are on";
    settings.callTips = false;
    Open("<cfset x = |>");
    Type("len(");
    EXPECT_TRUE(host.CallTips().empty());
}

}  // namespace
