// The first-run copy of the data files into the host's configuration folder,
// on this system's stand-ins for the Windows file functions: what is copied,
// what is left alone, and that no failure leaves a partial file behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/NppInterface.h"
#include "plugin/FirstRunInstall.h"
#include "tests/PluginFolder.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs the step in a child process, so that the limits and the user it needs
// do not stay with the tests; answers its exit status, or -1 when it did not exit.
int InChild(const std::function<int()> &step) {
    const pid_t child = fork();
    if (child == 0)
        _exit(step());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

const int cannotRun = 99;

class FirstRunInstall : public ScratchFolderTest {
protected:
    FirstRunInstall() : ScratchFolderTest("brindlewick-first-run") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        root = scratch;
        plugin = root / "plugin";
        config = root / "config";
        fs::create_directories(plugin);
        fs::create_directories(config);
        // Larger than one copy block, so the copy loops.
        xml = "<NotepadPlus><!-- shipped styles --></NotepadPlus>\n";
        database = std::string(150 * 1024, 'd') + "end";
        WriteFile(plugin / "Brindlewick.xml", xml);
        WriteFile(plugin / "Brindlewick.db3", database);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(config, fs::perms::owner_all, fs::perm_options::add, ignored);
        ScratchFolderTest::TearDown();
    }
    int Copy() { return CopyMissingDataFiles(Widen(plugin.string()), Widen(config.string())); }

    fs::path root, plugin, config;
    std::string xml, database;
};

TEST_F(FirstRunInstall, MissingFilesAreCopiedWhole) {
    EXPECT_EQ(Copy(), 2);
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), xml);
    EXPECT_EQ(ReadFile(config / "Brindlewick.db3"), database);
    EXPECT_EQ(Names(config), (std::vector<std::string>{"Brindlewick.db3", "Brindlewick.xml"}));
    EXPECT_EQ(Copy(), 0) << "the second start finds both";
}

TEST_F(FirstRunInstall, FileAlreadyThereIsTheUsersAndStaysAsItIs) {
    WriteFile(config / "Brindlewick.xml", "the user's own styles");
    fs::last_write_time(config / "Brindlewick.xml", fs::file_time_type{} + std::chrono::hours(24 * 365 * 40));
    const auto written = fs::last_write_time(config / "Brindlewick.xml");

    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), "the user's own styles");
    EXPECT_EQ(fs::last_write_time(config / "Brindlewick.xml"), written);
    EXPECT_EQ(ReadFile(config / "Brindlewick.db3"), database);
}

// What an interrupted copy, another program or another user may have left
// under the temporary file's name. None of it may be written through, none
// of it may keep the file from being copied, and only what an interrupted
// copy of ours left (some of the shipped file's first bytes) is removed.
struct LeftoverCase {
    const char *name;
    // Makes the leftover at temporary; outside is a folder beside the
    // configuration folder; shipped is what the plug-in ships under that name.
    void (*make)(const fs::path &temporary, const fs::path &outside, const std::string &shipped);
    // Whether the leftover is still there afterwards.
    bool stays;
};

std::ostream &operator<<(std::ostream &out, const LeftoverCase &c) {
    return out << c.name;
}

class LeftoverTemporary : public FirstRunInstall, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverTemporary, IsNeverWrittenThroughAndNeverBlocksTheCopy) {
    const LeftoverCase &c = GetParam();
    const fs::path outside = root / "outside";
    fs::create_directory(outside);
    WriteFile(outside / "document.txt", "someone else's document");
    const fs::path temporary = config / "Brindlewick.db3.tmp";
    c.make(temporary, outside, database);
    const bool plainFile = fs::is_regular_file(fs::symlink_status(temporary));
    const std::string before = plainFile ? ReadFile(temporary) : std::string();

    EXPECT_EQ(Copy(), 2);
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), xml);
    EXPECT_EQ(ReadFile(config / "Brindlewick.db3"), database);
    std::vector<std::string> expected = {"Brindlewick.db3", "Brindlewick.xml"};
    if (c.stays)
        expected.insert(expected.begin() + 1, "Brindlewick.db3.tmp");
    EXPECT_EQ(Names(config), expected);
    EXPECT_EQ(Names(outside), std::vector<std::string>{"document.txt"}) << "nothing made outside";
    EXPECT_EQ(ReadFile(outside / "document.txt"), "someone else's document");
    EXPECT_FALSE(fs::is_symlink(config / "Brindlewick.db3")) << "the copy is a file of its own";
    if (c.stays && plainFile)
        EXPECT_EQ(ReadFile(temporary), before) << "someone else's file is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeftoverTemporary,
    ::testing::Values(
        // Longer than one copy block, so that the comparison loops.
        LeftoverCase{"PartialCopy",
            [](const fs::path &temporary, const fs::path &, const std::string &shipped) {
                WriteFile(temporary, shipped.substr(0, 100 * 1024));
            },
            false},
        LeftoverCase{"LongerThanTheShippedFile",
            [](const fs::path &temporary, const fs::path &, const std::string &shipped) {
                WriteFile(temporary, shipped + "more");
            },
            true},
        LeftoverCase{"SomeoneElsesFile",
            [](const fs::path &temporary, const fs::path &, const std::string &) {
                WriteFile(temporary, std::string(400 * 1024, 'x'));
            },
            true},
        LeftoverCase{"EmptyFile",
            [](const fs::path &temporary, const fs::path &, const std::string &) { WriteFile(temporary, ""); }, true},
        LeftoverCase{"LinkToAFile",
            [](const fs::path &temporary, const fs::path &outside, const std::string &) {
                fs::create_symlink(outside / "document.txt", temporary);
            },
            true},
        LeftoverCase{"DanglingLink",
            [](const fs::path &temporary, const fs::path &outside, const std::string &) {
                fs::create_symlink(outside / "made-through-the-link.db3", temporary);
            },
            true},
        LeftoverCase{"Folder",
            [](const fs::path &temporary, const fs::path &, const std::string &) { fs::create_directory(temporary); },
            true},
        LeftoverCase{"FolderHoldingAFile",
            [](const fs::path &temporary, const fs::path &, const std::string &) {
                fs::create_directory(temporary);
                WriteFile(temporary / "inside", "x");
            },
            true},
        LeftoverCase{"LinkToAFolder",
            [](const fs::path &temporary, const fs::path &outside, const std::string &) {
                fs::create_directory_symlink(outside, temporary);
            },
            true}),
    [](const ::testing::TestParamInfo<LeftoverCase> &info) { return std::string(info.param.name); });

TEST_F(FirstRunInstall, LinkNamedLikeADataFileIsNotMissing) {
    // A dangling link, so that nothing but the name is there.
    const fs::path nowhere = root / "nowhere.xml";
    fs::create_symlink(nowhere, config / "Brindlewick.xml");
    EXPECT_EQ(Copy(), 1);
    EXPECT_TRUE(fs::is_symlink(config / "Brindlewick.xml"));
    EXPECT_FALSE(fs::exists(nowhere)) << "nothing written through the link";
    EXPECT_EQ(Names(config), (std::vector<std::string>{"Brindlewick.db3", "Brindlewick.xml"}));
}

TEST_F(FirstRunInstall, NonAsciiFolderNamesAreKeptWhole) {
    const std::string utf8 = "Konfigur\xC3\xA4tion-\xE9\x85\x8D\xE7\xBD\xAE-\xF0\x9F\x98\x80";
    const fs::path folder = root / utf8;
    fs::create_directory(folder);
    const WideText wide = Widen(root.string()) + WIDE_TEXT("/Konfigur\u00E4tion-\u914D\u7F6E-\U0001F600");

    EXPECT_EQ(CopyMissingDataFiles(Widen(plugin.string()), wide), 2);
    EXPECT_EQ(ReadFile(folder / "Brindlewick.xml"), xml);
    EXPECT_EQ(ReadFile(folder / "Brindlewick.db3"), database);
}

TEST_F(FirstRunInstall, MissingSourceCopiesTheOtherFileOnly) {
    fs::remove(plugin / "Brindlewick.db3");
    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(Names(config), std::vector<std::string>{"Brindlewick.xml"});
}

TEST_F(FirstRunInstall, MissingFolderIsNotCreated) {
    const fs::path missing = root / "no-such-folder";
    EXPECT_EQ(CopyMissingDataFiles(Widen(plugin.string()), Widen(missing.string())), 0);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"config", "plugin"}));
}

TEST_F(FirstRunInstall, EmptyFoldersCopyNothing) {
    EXPECT_EQ(CopyMissingDataFiles(WideText(), Widen(config.string())), 0);
    EXPECT_EQ(CopyMissingDataFiles(Widen(plugin.string()), WideText()), 0);
    EXPECT_TRUE(Names(config).empty());
}

TEST_F(FirstRunInstall, ReadOnlyFolderGetsNothingAndTheCopyGoesOn) {
    // Root writes anywhere, so the copy runs as an ordinary user when the tests run as root.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(plugin, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    for (const char *name : {"Brindlewick.xml", "Brindlewick.db3"})
        fs::permissions(plugin / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // The same user can write into a folder open to everyone, so only the folder's mode differs.
    const fs::path open = root / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    const int copied = InChild([this, open] {
        if (!RunAsOrdinaryUser())
            return cannotRun;
        const int intoReadOnly = Copy();
        const int intoOpen = CopyMissingDataFiles(Widen(plugin.string()), Widen(open.string()));
        return intoReadOnly * 10 + intoOpen;
    });
    if (copied == cannotRun)
        GTEST_SKIP() << "no ordinary user to run the copy as";
    EXPECT_EQ(copied, 2) << "none into the read-only folder, both into the open one";
    EXPECT_TRUE(Names(config).empty());
}

TEST_F(FirstRunInstall, FullDiskLeavesNoPartialFile) {
    // A file size limit below the database's size fails its writes as a full disk does.
    const int copied = InChild([this] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return cannotRun;
        return Copy();
    });
    ASSERT_NE(copied, cannotRun);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(Names(config), std::vector<std::string>{"Brindlewick.xml"});
}

// setInfo as the editor calls it, with the library in a plug-in folder of its
// own and the data files beside it: the host finds the XML in its
// configuration folder as soon as setInfo returns.
class SetInfoFirstRun : public FirstRunInstall {
protected:
    void SetUp() override {
        FirstRunInstall::SetUp();
        library.reset(new PluginFolder(plugin.string()));
        ASSERT_NE(library->Module(), nullptr) << library->Error();
        savedModule = libraryModule;
        libraryModule = library->Module();
        host.configDir = Widen(config.string());
    }
    void TearDown() override {
        libraryModule = savedModule;
        FirstRunInstall::TearDown();
    }

    std::unique_ptr<PluginFolder> library;
    HMODULE savedModule = nullptr;
    FakeHost host;
};

TEST_F(SetInfoFirstRun, CopiesTheMissingFilesBeforeItReturns) {
    host.Attach();
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), xml);
    EXPECT_EQ(ReadFile(config / "Brindlewick.db3"), database);

    WriteFile(config / "Brindlewick.xml", "the user's own styles");
    fs::remove(config / "Brindlewick.db3");
    host.Attach();
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), "the user's own styles");
    EXPECT_EQ(ReadFile(config / "Brindlewick.db3"), database);
}

// Which palette the first start installs as Brindlewick.xml, by what the
// editor answers: from 8.4.1 on it says whether it is in dark mode; 8.3.3 to
// 8.4 tell only their default background; older ones answer neither (0).
struct PaletteCase {
    const char *name;
    LRESULT darkMode;
    LRESULT defaultBackground;  // 0x00BBGGRR
    bool dark;
};

std::ostream &operator<<(std::ostream &out, const PaletteCase &c) {
    return out << c.name;
}

class FirstRunPalette : public SetInfoFirstRun, public ::testing::WithParamInterface<PaletteCase> {
protected:
    void SetUp() override {
        SetInfoFirstRun::SetUp();
        darkXml = "<NotepadPlus><!-- dark styles --></NotepadPlus>\n";
        WriteFile(plugin / "Brindlewick.dark.xml", darkXml);
    }
    std::string darkXml;
};

TEST_P(FirstRunPalette, InstallsThePaletteOfTheEditorsPage) {
    const PaletteCase &c = GetParam();
    host.darkModeAnswer = c.darkMode;
    host.defaultBackgroundAnswer = c.defaultBackground;
    host.Attach();
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), c.dark ? darkXml : xml);
    EXPECT_EQ(ReadFile(config / "Brindlewick.db3"), database);
    EXPECT_EQ(Names(config), (std::vector<std::string>{"Brindlewick.db3", "Brindlewick.xml"}));
}

INSTANTIATE_TEST_SUITE_P(Editors, FirstRunPalette,
    ::testing::Values(
        PaletteCase{"DarkMode", 1, 0x3F3F3F, true},
        PaletteCase{"DarkModeAnyTrueAnswer", 2, 0, true},
        PaletteCase{"LightMode", 0, 0xFFFFFF, false},
        PaletteCase{"LightModeWithADarkTheme", 0, 0x2B1E1E, true},
        PaletteCase{"OldEditorDarkBackground", 0, 0x3F3F3F, true},
        PaletteCase{"OldEditorLightBackground", 0, 0xF0F0F0, false},
        PaletteCase{"OldEditorMiddleGrey", 0, 0x808080, false},
        // Blue weighs little in the eye: dark blue is dark, light green is light.
        PaletteCase{"OldEditorDarkBlue", 0, 0x800000, true},
        PaletteCase{"OldEditorLightGreen", 0, 0x00C000, false},
        PaletteCase{"OldestEditorAnswersNeither", 0, 0, false},
        PaletteCase{"GarbageBackground", 0, -1, false}),
    [](const ::testing::TestParamInfo<PaletteCase> &info) { return std::string(info.param.name); });

TEST_F(FirstRunPalette, TheUsersFileIsKeptInDarkModeToo) {
    WriteFile(config / "Brindlewick.xml", "the user's own styles");
    host.darkModeAnswer = 1;
    host.Attach();
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), "the user's own styles");
}

TEST_F(FirstRunPalette, WithoutTheDarkFileTheLightOneIsInstalled) {
    fs::remove(plugin / "Brindlewick.dark.xml");
    host.darkModeAnswer = 1;
    host.Attach();
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), xml);
}

TEST_F(FirstRunPalette, TheDarkFileIsNeverCopiedUnderItsOwnName) {
    host.darkModeAnswer = 1;
    host.Attach();
    EXPECT_FALSE(fs::exists(config / "Brindlewick.dark.xml"));
    host.darkModeAnswer = 0;
    fs::remove(config / "Brindlewick.xml");
    host.Attach();
    EXPECT_EQ(ReadFile(config / "Brindlewick.xml"), xml) << "each start asks again";
}

// A host window on the stand-in contract that answers the folder question as told.
struct AnsweringHost {
    WNDPROC procedure = &Answer;
    std::vector<WCHAR> answer;  // written as is, terminator included or not
    bool answers = true;

    static LRESULT Answer(HWND window, UINT message, WPARAM size, LPARAM buffer) {
        AnsweringHost *self = static_cast<AnsweringHost *>(window);
        if (message != NPPM_GETPLUGINSCONFIGDIR || !self->answers)
            return 0;
        for (size_t i = 0; i < self->answer.size() && i < size; ++i)
            reinterpret_cast<WCHAR *>(buffer)[i] = self->answer[i];
        return 1;
    }
};

struct AnswerCase {
    const char *name;
    WideText answer;
    bool terminated;
    bool answers;
    WideText folder;
};

std::ostream &operator<<(std::ostream &out, const AnswerCase &c) {
    return out << c.name;
}

class ConfigFolderAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConfigFolderAnswer, OnlyAWholeNameIsAFolder) {
    const AnswerCase &c = GetParam();
    AnsweringHost host;
    host.answer.assign(c.answer.begin(), c.answer.end());
    if (c.terminated)
        host.answer.push_back(0);
    host.answers = c.answers;
    EXPECT_EQ(HostConfigFolder(&host), c.folder);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfigFolderAnswer,
    ::testing::Values(
        AnswerCase{"Folder", WIDE_TEXT("C:\\Users\\J\u00F6rg\\plugins\\Config"), true, true,
            WIDE_TEXT("C:\\Users\\J\u00F6rg\\plugins\\Config")},
        AnswerCase{"Empty", WideText(), true, true, WideText()},
        AnswerCase{"NoAnswer", WideText(), false, false, WideText()},
        AnswerCase{"LongestThatFits", WideText(259, WIDE_TEXT('a')), true, true, WideText(259, WIDE_TEXT('a'))},
        AnswerCase{"FillsTheBufferUnterminated", WideText(260, WIDE_TEXT('a')), false, true, WideText()},
        AnswerCase{"LongerThanTheBuffer", WideText(400, WIDE_TEXT('a')), false, true, WideText()}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

TEST(ModuleFolder, IsTheFolderOfTheFileHoldingTheModule) {
    // In this program the library is linked in, so its module is the program.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(ModuleFolder(libraryModule), Widen(program.parent_path().string()));
    EXPECT_EQ(ModuleFolder(nullptr), WideText());
}

}  // namespace
