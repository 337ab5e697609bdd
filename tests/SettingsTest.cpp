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

// One letter per switch in a fixed order, capital for on: "mClT" means that just closing tags and
// call tips are on. The engine is not part of it and has to be compared separately.
std::string Describe(const AssistSettings &values) {
    return std::string(values.matchTags ? "M" : "m") + (values.closeTags ? "C" : "c") +
           (values.completionLists ? "L" : "l") + (values.callTips ? "T" : "t");
}

// Closing tags is the one switch that is off by default.
const std::string defaults = "McLT";

// Expected is in the letters of Describe, so a case checks all four switches, including those its
// text does not mention.
struct ParseCase {
    const char *text;
    const char *expected;
};

// Parsing starts from the defaults, and a line changes something when its name matches exactly and
// its value is 0 or 1. "CallTips=yes" therefore leaves tips on, and "CallTips=0=1" does too,
// because what follows the first "=" is not a plain 0 or 1.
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
        // Building the string from a C string ends it at the first NUL, which is why the case with
        // a NUL in it stands apart below with its length given.
        const std::string text(c.text);
        EXPECT_EQ(Describe(ParseSettings(text.data(), text.size())), c.expected) << text;
    }
    // Text past a NUL is still read as text: the length decides, not the terminator.
    const std::string withNul("X\0\nCallTips=0\n", 14);
    // All 14 bytes count: X, NUL and a line end, then the ten of "CallTips=0" and another line
    // end. A reader that stopped at the NUL would miss the switch and return the defaults.
    EXPECT_EQ(Describe(ParseSettings(withNul.data(), withNul.size())), "McLt");
}

// An unknown word is passed over, not turned into the default: after "Engine=Lucee", the line
// "Engine=Railo" leaves Lucee in force. The second check makes sure that engine lines do not
// disturb the switches.
TEST(SettingsText, ReadsTheEngineByItsWord) {
    const struct {
        const char *text;
        TargetEngine engine;
    } cases[] = {
        {"", TargetEngine::Both},
        {"Engine=ColdFusion\r\n", TargetEngine::ColdFusion},
        {"[Brindlewick]\nEngine = Lucee \n", TargetEngine::Lucee},
        {"Engine=Lucee\nEngine=Both\n", TargetEngine::Both},        // the later one wins
        {"Engine=Lucee\nEngine=Railo\n", TargetEngine::Lucee},      // an unknown word changes nothing
        {"Engine=lucee\nengine=Lucee\nEngine=1\n", TargetEngine::Both},  // words and names are exact
    };
    for (const auto &c : cases) {
        const std::string text(c.text);
        EXPECT_EQ(ParseSettings(text.data(), text.size()).engine, c.engine) << text;
        EXPECT_EQ(Describe(ParseSettings(text.data(), text.size())), defaults) << text;
    }
    for (TargetEngine engine : {TargetEngine::Both, TargetEngine::ColdFusion, TargetEngine::Lucee}) {
        AssistSettings values;
        values.engine = engine;
        // One switch is moved off its default so that its loss would be noticed; a default value
        // reads back the same even when it was not written.
        values.callTips = false;
        const std::string text = FormatSettings(values);
        EXPECT_EQ(ParseSettings(text.data(), text.size()).engine, engine) << text;
        EXPECT_EQ(Describe(ParseSettings(text.data(), text.size())), "McLt") << text;
    }
}

// The four low bits of the counter stand for the four switches, so 0 to 15 covers all
// combinations. For 10, closeTags (2) and callTips (8) are on, which Describe gives as "mClT".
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

// Gives a test its own scratch folder with the place where the settings file goes. No file is made
// here, so a test begins with none.
class SettingsFile : public ScratchFolderTest {
protected:
    SettingsFile() : ScratchFolderTest("brindlewick-settings") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone. Without this check
        // the code would go on with an unset scratch path, and file would become a relative name
        // in the working directory.
        if (HasFatalFailure())
            return;
        folder = scratch;
        file = folder / "Brindlewick.ini";
    }

    // The settings functions take the folder as wide text, not as a path. It is made anew at each
    // call, so iterators must not be taken from two separate calls.
    WideText Folder() const { return Widen(folder.string()); }

    fs::path folder;
    fs::path file;
};

// Nothing here is reported as an error: whatever is wrong with the file or the folder, the caller
// gets usable settings.
TEST_F(SettingsFile, MissingUnreadableOrGarbledMeansTheDefaults) {
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "missing";
    EXPECT_EQ(Describe(ReadSettingsFile(WideText())), defaults) << "no folder";

    fs::create_directory(file);
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "a folder in its place";
    // The folder has to go before the next step can write a plain file under the same name.
    fs::remove(file);

    WriteFile(file, std::string(40000, '\xee'));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "binary";

    // A file far larger than settings can be is not read at all.
    WriteFile(file, "CallTips=0\n" + std::string(100000, '\n'));
    // The line "CallTips=0" stands at the very start, so reading even the first part of the file
    // would give "McLt".
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "too large";

    WriteFile(file, "CallTips=0\n");
    // The same line in a small file does count, which shows that the defaults above came from the
    // size and not from the line.
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "McLt") << "a plain file";
}

// The said line takes 11 bytes, and the rest up to settingsSizeLimit is filled with empty lines,
// which change no setting. The limit itself is still allowed; one line end more and the file is
// ignored.
TEST_F(SettingsFile, IsReadUpToItsSizeLimitAndNotOneByteOver) {
    const std::string said = "CallTips=0\n";
    WriteFile(file, said + std::string(settingsSizeLimit - said.size(), '\n'));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "McLt") << "exactly at the limit";
    WriteFile(file, said + std::string(settingsSizeLimit - said.size() + 1, '\n'));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), defaults) << "one byte over";
    // Nor is a file over the limit taken for one of ours and overwritten.
    EXPECT_FALSE(WriteSettingsSwitch(Folder(), &AssistSettings::closeTags, true));
    // The size still being one over the limit shows that the refused write left the file as it
    // was.
    EXPECT_EQ(ReadFile(file).size(), settingsSizeLimit + 1u);
}

// WriteSettingsSwitch reads the file, changes one field and writes the result. With "CallTips=0"
// in the file, turning closeTags on gives "MCLt": the file's own switch survives, whatever the
// caller holds in memory.
TEST_F(SettingsFile, ASwitchIsWrittenOverWhatTheFileHoldsNow) {
    struct Case {
        const char *label;
        const char *before;  // null: no file
        // A pointer to the member, so the function can be told which switch to change without
        // being handed a whole set of settings.
        bool AssistSettings::*field;
        bool value;
        const char *after;
    };
    const Case cases[] = {
        {"no file yet", nullptr, &AssistSettings::closeTags, true, "MCLT"},
        {"another editor's change kept", "CallTips=0\n", &AssistSettings::closeTags, true, "MCLt"},
        {"the same switch again", "[Brindlewick]\nCloseTagsAutomatically=1\nCompletionLists=0\n",
         &AssistSettings::closeTags, false, "MclT"},
        {"garbled lines give way", "\x01\xff junk\nHighlightMatchingTags=0\n", &AssistSettings::callTips, false,
         "mcLt"},
    };
    // The file of the case before is removed first; for the case with no file this is what makes
    // it missing.
    for (const Case &c : cases) {
        fs::remove(file);
        if (c.before)
            WriteFile(file, c.before);
        ASSERT_TRUE(WriteSettingsSwitch(Folder(), c.field, c.value)) << c.label;
        EXPECT_EQ(Describe(ReadSettingsFile(Folder())), c.after) << c.label;
        // The bytes must equal a freshly formatted set of settings. Junk lines are therefore gone
        // and switches that were missing are now written out.
        EXPECT_EQ(ReadFile(file), FormatSettings(ReadSettingsFile(Folder()))) << c.label;
    }
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(WriteSettingsSwitch(Folder(), &AssistSettings::callTips, false)) << "a folder in its place";
    // The folder must still be there: a failed write may not clear away what stands in the file's
    // place.
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(WriteSettingsSwitch(WideText(), &AssistSettings::callTips, false)) << "no folder";
}

// The old content is far longer than the settings, so anything left of it past the new text would
// break the comparison. No temporary file may remain afterwards either.
TEST_F(SettingsFile, WriteReplacesTheFileWhole) {
    WriteFile(file, std::string(5000, 'x'));
    AssistSettings values;
    values.closeTags = true;
    ASSERT_TRUE(WriteSettingsFile(Folder(), values));
    EXPECT_EQ(ReadFile(file), FormatSettings(values));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "MCLT");
    EXPECT_FALSE(fs::exists(folder / "Brindlewick.ini.tmp"));
}

// Both names the write uses are links here, to two documents with known text. Since neither text
// looks like settings, the link under the temporary name is not taken for a leftover and the write
// has to use another name.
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
    // ReadFile follows links, so equal text alone would not show that the link was replaced by a
    // file of its own; is_symlink looks at the entry itself.
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(file), FormatSettings(values));
}

// What lies under the temporary file's name: only a leftover of an
// interrupted write of ours is deleted (under Wine, deleting a link deletes
// what it leads to); anything else moves the write on to the next name.
TEST_F(SettingsFile, LeftoversThatAreNotOursStayWhereTheyLie) {
    const fs::path temporary = folder / "Brindlewick.ini.tmp";
    const fs::path outside = folder / "document.txt";
    // The make functions have no captures, so they fit a plain function pointer. They get both
    // paths and may leave outside unmade, as the dangling link does. The flag ours says whether
    // the write is expected to delete the entry.
    struct Case {
        const char *label;
        void (*make)(const fs::path &temporary, const fs::path &outside);
        bool ours;
    };
    // Content decides what is ours: a non-empty beginning of a settings text, or the whole of it.
    // An extra "x" at the end or an empty file is enough to be left alone. The leftovers hold the
    // defaults while the write below turns call tips off, so a whole leftover counts even when its
    // values differ from the new ones.
    const Case cases[] = {
        {"a partial write of ours",
         [](const fs::path &t, const fs::path &) { WriteFile(t, FormatSettings(AssistSettings()).substr(0, 30)); },
         true},
        {"a whole write of ours",
         [](const fs::path &t, const fs::path &) { WriteFile(t, FormatSettings(AssistSettings())); }, true},
        {"someone else's file", [](const fs::path &t, const fs::path &) { WriteFile(t, "precious"); }, false},
        {"ours with more after it",
         [](const fs::path &t, const fs::path &) { WriteFile(t, FormatSettings(AssistSettings()) + "x"); }, false},
        {"an empty file", [](const fs::path &t, const fs::path &) { WriteFile(t, ""); }, false},
        {"a link to a document",
         [](const fs::path &t, const fs::path &o) {
             WriteFile(o, "someone else's document");
             fs::create_symlink(o, t);
         },
         false},
        {"a link to what looks like ours",
         [](const fs::path &t, const fs::path &o) {
             WriteFile(o, FormatSettings(AssistSettings()).substr(0, 20));
             fs::create_symlink(o, t);
         },
         true},
        {"a dangling link", [](const fs::path &t, const fs::path &o) { fs::create_symlink(o, t); }, false},
        {"a folder", [](const fs::path &t, const fs::path &) { fs::create_directory(t); }, false},
    };
    for (const Case &c : cases) {
        // The folder is emptied for each case, so entries that were rightly left lying do not
        // reach the next one.
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.make(temporary, outside);
        // For the dangling link this is false, and it must still be false afterwards: a write
        // through the link would have created the document.
        const bool outsideBefore = fs::exists(outside);
        const std::string outsideText = outsideBefore ? ReadFile(outside) : std::string();
        AssistSettings values;
        values.callTips = false;
        ASSERT_TRUE(WriteSettingsFile(Folder(), values)) << c.label;
        EXPECT_EQ(ReadFile(file), FormatSettings(values)) << c.label;
        // The stand-in deletes a link itself, never what it leads to; Windows
        // too. What it leads to is never written.
        EXPECT_EQ(fs::exists(outside), outsideBefore) << c.label;
        if (outsideBefore)
            EXPECT_EQ(ReadFile(outside), outsideText) << c.label;
        // symlink_status looks at the link and not at its target. A plain exists on the temporary
        // name would call a dangling link missing and take it for deleted.
        EXPECT_EQ(fs::exists(fs::symlink_status(temporary)), !c.ours) << c.label;
        EXPECT_FALSE(fs::exists(folder / "Brindlewick.ini.1.tmp")) << c.label << ": the second name is not kept";
    }
}

// Four names are tried, the plain one and those numbered 1 to 3. When none can be used the write
// gives up, and the old settings file stays as it was.
TEST_F(SettingsFile, EveryTemporaryNameTakenFailsAndTouchesNothing) {
    WriteFile(file, "CallTips=0\n");
    const char *const names[] = {"Brindlewick.ini.tmp", "Brindlewick.ini.1.tmp", "Brindlewick.ini.2.tmp",
                                 "Brindlewick.ini.3.tmp"};
    // Each file holds its own name, so the check further down would also notice two of them being
    // mixed up.
    for (const char *name : names)
        WriteFile(folder / name, std::string("someone else's ") + name);
    EXPECT_FALSE(WriteSettingsSwitch(Folder(), &AssistSettings::closeTags, true));
    EXPECT_EQ(ReadFile(file), "CallTips=0\n");
    for (const char *name : names)
        EXPECT_EQ(ReadFile(folder / name), std::string("someone else's ") + name);
    // One name free is enough.
    fs::remove(folder / names[2]);
    // With the third name free the write has to pass over two taken ones. "MCLt" shows that
    // CallTips=0 from the old file was kept, and the name used is free again at the end.
    ASSERT_TRUE(WriteSettingsSwitch(Folder(), &AssistSettings::closeTags, true));
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "MCLt");
    EXPECT_FALSE(fs::exists(folder / names[2]));
}

// Run as an ordinary user, in a child process, since root writes anywhere.
TEST_F(SettingsFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    WriteFile(file, "CallTips=0\n");
    // The child is neither owner nor root, so the rights for others apply to it: it can read the
    // file and enter the folder, but cannot create or rename anything there.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // A code of its own, apart from 0 and 1, so that the parent can tell "could not change user"
    // from a result of the test.
    const int cannotRun = 99;
    const pid_t child = fork();
    if (child == 0) {
        // The change of user affects the whole process, so it is made in the child; the parent
        // keeps its rights for the checks and for clearing up.
        if (!RunAsOrdinaryUser())
            _exit(cannotRun);
        AssistSettings values;
        const bool wrote = WriteSettingsFile(Folder(), values);
        const bool wroteMissing = WriteSettingsFile(Widen((folder / "missing").string()), values);
        // _exit leaves at once, without running the test program's exit handlers or flushing its
        // copied output a second time. The result travels in the exit code, because a failed
        // expectation in the child would not reach the parent.
        _exit(wrote || wroteMissing ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == cannotRun)
        GTEST_SKIP() << "no ordinary user to write as";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write into a folder it cannot write succeeded";
    EXPECT_EQ(ReadFile(file), "CallTips=0\n");
    // A write that fails must not leave its temporary file behind.
    EXPECT_FALSE(fs::exists(folder / "Brindlewick.ini.tmp"));
}

// The menu as the host builds it, and the commands as the user runs them.
class SettingsMenu : public SettingsFile {
protected:
    // The host's folder has to be set before Attach, since the plugin reads its settings while it
    // starts.
    void SetUp() override {
        SettingsFile::SetUp();
        // Kept in a variable because begin and end must come from the same object, and Folder()
        // returns a new one at each call.
        const WideText wide = Folder();
        host.configDir = std::u16string(wide.begin(), wide.end());
    }
    // thePlugin outlives the test, so the switches and the note that the user was told are put
    // back here. Otherwise a later test would start with this one's settings, or miss the message
    // it waits for.
    void TearDown() override {
        thePlugin.assist.settings = AssistSettings();
        thePlugin.toldSettingsUnsaved = false;
        SettingsFile::TearDown();
    }
    FakeHost host;
};

// The names stand in the order of the menu constants, which the plugin uses as indexes into this
// array. Adding or moving an item means changing the constants and this list together.
TEST_F(SettingsMenu, FourSwitchesTheCommandsTheEnginesASeparatorAndAbout) {
    host.Attach();
    int count = 0;
    const FuncItem *items = getFuncsArray(&count);
    ASSERT_EQ(count, menuItemCount);
    const char16_t *const names[] = {u"Highlight matching tags", u"Close tags automatically", u"Completion lists",
                                     u"Call tips", u"Show completion list or call tip", u"Go to definition",
                                     u"ColdFusion Outline", u"Write for ColdFusion and Lucee",
                                     u"Write for ColdFusion", u"Write for Lucee", u"", u"&About..."};
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(std::u16string(items[i]._itemName), names[i]) << i;
        // Two commands have a shortcut of their own; for the rest the pointer must be null.
        EXPECT_EQ(items[i]._pShKey != nullptr, i == menuShowOffer || i == menuGoToDefinition) << i;
        // The separator is the entry without a function, and its name is empty. All other entries
        // must have something to run.
        EXPECT_EQ(items[i]._pFunc == nullptr, i == menuSeparator) << i;
    }
    // Ctrl+Alt+Shift+Space and Alt+F12: none of the editor's own commands has them.
    ASSERT_NE(items[menuShowOffer]._pShKey, nullptr);
    const ShortcutKey &key = *items[menuShowOffer]._pShKey;
    EXPECT_TRUE(key._isCtrl && key._isAlt && key._isShift);
    // 0x20 is the Windows virtual-key code for the space bar; 0x7B below is the one for F12.
    EXPECT_EQ(key._key, 0x20);
    const ShortcutKey *definitionKey = items[menuGoToDefinition]._pShKey;
    ASSERT_NE(definitionKey, nullptr);
    EXPECT_FALSE(definitionKey->_isCtrl);
    EXPECT_TRUE(definitionKey->_isAlt);
    EXPECT_FALSE(definitionKey->_isShift);
    EXPECT_EQ(definitionKey->_key, 0x7B);
    EXPECT_FALSE(host.MenuChecked(menuShowOffer));
    EXPECT_FALSE(host.MenuChecked(menuGoToDefinition));
    EXPECT_FALSE(host.MenuChecked(menuOutline));
    // The defaults, shown as the host shows a record's first mark.
    EXPECT_TRUE(host.MenuChecked(menuMatchTags));
    EXPECT_FALSE(host.MenuChecked(menuCloseTags));
    EXPECT_TRUE(host.MenuChecked(menuCompletionLists));
    EXPECT_TRUE(host.MenuChecked(menuCallTips));
    EXPECT_TRUE(host.MenuChecked(menuEngineBoth));
    EXPECT_FALSE(host.MenuChecked(menuEngineColdFusion));
    EXPECT_FALSE(host.MenuChecked(menuEngineLucee));
    EXPECT_FALSE(host.MenuChecked(menuAbout));
}

// The file names two switches and the other two keep their defaults, which gives "mCLT".
TEST_F(SettingsMenu, TheFileReadAtStartSetsTheMarks) {
    WriteFile(file, "HighlightMatchingTags=0\nCloseTagsAutomatically=1\n");
    host.Attach();
    EXPECT_EQ(Describe(thePlugin.assist.settings), "mCLT");
    EXPECT_FALSE(host.MenuChecked(menuMatchTags));
    EXPECT_TRUE(host.MenuChecked(menuCloseTags));

    // At ready the marks go out once more, by the numbers the host wrote.
    host.menuChecks.clear();
    host.Notify(NPPN_READY);
    // Seven marks: the four switches and the three engines. The list was cleared just before, so
    // the checks after this see what was sent at ready and not what was shown at start.
    EXPECT_EQ(host.menuChecks.size(), 7u);
    EXPECT_FALSE(host.MenuChecked(menuMatchTags));
    EXPECT_TRUE(host.MenuChecked(menuCloseTags));
    EXPECT_TRUE(host.MenuChecked(menuCompletionLists));
    EXPECT_TRUE(host.MenuChecked(menuCallTips));
}

// The cases build on one another and their order matters: from "McLT" the first click gives
// "MCLT", the second "MCLt", and the fifth turns closing tags off again. After each click the
// switch, the mark and the file must agree.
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
        // Taken before the command runs, because the expected mark is simply the opposite of it.
        const bool before = host.MenuChecked(c.item);
        host.RunMenuCommand(c.item);
        EXPECT_EQ(Describe(thePlugin.assist.settings), c.after);
        EXPECT_EQ(host.MenuChecked(c.item), !before) << c.item;
        EXPECT_EQ(Describe(ReadSettingsFile(Folder())), c.after);
    }
}

// The engines are one choice of three: the command chosen carries the mark.
TEST_F(SettingsMenu, AnEngineCommandMovesTheMarkAndWritesTheFile) {
    host.Attach();
    // Lucee is chosen twice in a row: unlike a switch, an engine command that is already marked
    // stays marked and is not turned off.
    const struct {
        int item;
        TargetEngine engine;
    } cases[] = {
        {menuEngineColdFusion, TargetEngine::ColdFusion}, {menuEngineLucee, TargetEngine::Lucee},
        {menuEngineLucee, TargetEngine::Lucee}, {menuEngineBoth, TargetEngine::Both},
    };
    for (const auto &c : cases) {
        host.RunMenuCommand(c.item);
        EXPECT_EQ(thePlugin.assist.settings.engine, c.engine) << c.item;
        // All three marks are looked at each time, so an old mark left standing beside the new one
        // fails.
        for (int item : {menuEngineBoth, menuEngineColdFusion, menuEngineLucee})
            EXPECT_EQ(host.MenuChecked(item), item == c.item) << c.item << " " << item;
        EXPECT_EQ(ReadSettingsFile(Folder()).engine, c.engine) << c.item;
        EXPECT_EQ(Describe(thePlugin.assist.settings), defaults);  // the switches stay as they were
    }
    thePlugin.assist.settings = AssistSettings();
}

// The mark has to move away from the default engine already at start, without a command being run.
TEST_F(SettingsMenu, TheEngineReadAtStartSetsItsMark) {
    WriteFile(file, "[Brindlewick]\r\nEngine=Lucee\r\n");
    host.Attach();
    EXPECT_EQ(thePlugin.assist.settings.engine, TargetEngine::Lucee);
    EXPECT_TRUE(host.MenuChecked(menuEngineLucee));
    EXPECT_FALSE(host.MenuChecked(menuEngineBoth));
    thePlugin.assist.settings = AssistSettings();
}

// Two copies of the settings are followed here, the file's and this editor's. The other editor
// leaves "McLt" in the file; turning closeTags on makes that "MCLt", while the settings in force
// here become "MCLT". Writing this editor's whole set instead would turn the other's call tips
// back on.
TEST_F(SettingsMenu, TwoEditorsKeepEachOthersSwitches) {
    host.Attach();
    ASSERT_EQ(Describe(thePlugin.assist.settings), defaults);
    // The other editor, started at the same time, turns call tips off.
    AssistSettings theOthers;
    theOthers.callTips = false;
    ASSERT_TRUE(WriteSettingsFile(Folder(), theOthers));
    host.RunMenuCommand(menuCloseTags);
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "MCLt");
    // This editor's own switches stay as they are in force here.
    EXPECT_EQ(Describe(thePlugin.assist.settings), "MCLT");
    host.RunMenuCommand(menuCompletionLists);
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "MClt");
}

// The switch stays as the user turned it, with its mark, for this session;
// the user is told once that the file does not hold it.
TEST_F(SettingsMenu, AFileThatCannotBeWrittenLeavesTheSwitchTurnedAndSaysSo) {
    const std::u16string unwritable = u"/nonexistent-brindlewick-folder";
    host.configDir = unwritable;
    host.Attach();
    // The count runs on from one test to the next, so the checks compare with this starting value
    // and not with 0.
    const int boxes = StandInMessageBoxCount();
    host.RunMenuCommand(menuCallTips);
    EXPECT_FALSE(thePlugin.assist.settings.callTips);
    EXPECT_FALSE(host.MenuChecked(menuCallTips));
    // The text of the last message is read next, which makes sense only if this message was really
    // shown.
    ASSERT_EQ(StandInMessageBoxCount(), boxes + 1);
    const std::u16string told = StandInLastMessageBoxText();
    EXPECT_NE(told.find(u"could not be saved"), std::u16string::npos);
    EXPECT_NE(told.find(unwritable + u"/Brindlewick.ini"), std::u16string::npos) << "names the file";
    host.RunMenuCommand(menuCloseTags);
    EXPECT_TRUE(thePlugin.assist.settings.closeTags);
    EXPECT_EQ(StandInMessageBoxCount(), boxes + 1) << "once, not at every click";

    // A write that works again, then a failure: told again.
    const WideText wide = Folder();
    host.configDir = std::u16string(wide.begin(), wide.end());
    // By now three switches have been changed here, but the two made while the folder could not be
    // written are not caught up. The folder holds no file, so the write starts from the defaults
    // "McLT" and turns lists off: "MclT". Its success also allows the next failure to be told.
    host.RunMenuCommand(menuCompletionLists);
    EXPECT_EQ(StandInMessageBoxCount(), boxes + 1);
    EXPECT_EQ(Describe(ReadSettingsFile(Folder())), "MclT") << "only the switch that changed is written";
    host.configDir = unwritable;
    host.RunMenuCommand(menuCompletionLists);
    EXPECT_EQ(StandInMessageBoxCount(), boxes + 2);

    // An editor that names no folder at all.
    host.configDir.clear();
    // The failure just before has already been told, so the note is cleared by hand; otherwise the
    // message about the missing folder would be held back.
    thePlugin.toldSettingsUnsaved = false;
    host.RunMenuCommand(menuMatchTags);
    EXPECT_EQ(StandInMessageBoxCount(), boxes + 3);
    EXPECT_NE(std::u16string(StandInLastMessageBoxText()).find(u"no configuration folder"), std::u16string::npos);
}

// What the switches turn off, typed as the user types.
class SettingsAssist : public AssistTest {
protected:
    // The tests set the switches directly in the shared plugin object, so they are put back to the
    // defaults for whatever test runs next.
    void TearDown() override {
        thePlugin.assist.settings = AssistSettings();
        AssistTest::TearDown();
    }
};

// The same keys are typed twice, first with lists on. Without that first half an empty result
// would prove little, since the list might be missing for some other reason.
TEST_F(SettingsAssist, CompletionListsOffShowsNoList) {
    Open("<p>text |\n");
    Type("<cf");
    ASSERT_EQ(Lists().size(), 1u) << "a tag list while lists are on";
    // Set directly and not through the menu, so no file is written and the switch alone makes the
    // difference.
    thePlugin.assist.settings.completionLists = false;
    Open("<p>text |\n");
    Type("<cf");
    EXPECT_TRUE(Lists().empty());
    // Looks at the message to the editor itself as well as at the collected lists. The zero counts
    // what came after the second Open, as the first half did show a list.
    EXPECT_EQ(host.Sent(SCI_AUTOCSHOW), 0);
}

// Built like the test above: "len(" typed in an expression must bring one tip with the switch on,
// and the same typing none with it off.
TEST_F(SettingsAssist, CallTipsOffShowsNoTip) {
    Open("<cfset x = |>");
    Type("len(");
    ASSERT_EQ(host.CallTips().size(), 1u) << "a tip while tips are on";
    thePlugin.assist.settings.callTips = false;
    Open("<cfset x = |>");
    Type("len(");
    EXPECT_TRUE(host.CallTips().empty());
}

}  // namespace
