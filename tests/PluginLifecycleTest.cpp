// The plug-in object through the host's notifications: who may send which,
// the subclassed host window, and the reference database opened at ready.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "lexer/LanguageData.h"
#include "plugin/HostSubclass.h"
#include "plugin/PluginContext.h"
#include "plugin/PluginExports.h"
#include "plugin/PluginObjects.h"
#include "tests/support/FakeHost.h"

namespace fs = std::filesystem;

namespace {

// Only for the ASCII directories that mkdtemp makes.
std::u16string Widen(const std::string &ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

class PluginLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brindlewick-plugin-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        workDir = pattern;
        host.configDir = Widen(workDir + "/config");
        host.Attach();
        context = PluginContext::Instance();
        language = LanguageData::Instance();
    }
    void TearDown() override {
        host.Notify(NPPN_SHUTDOWN);
        fs::remove_all(workDir);
    }
    // Where the plug-in puts the database on this system: the host's
    // directory text, then a backslash and the file name.
    std::string DatabaseFileFor(const std::string &utf8Dir) const { return utf8Dir + "\\Brindlewick.db3"; }

    std::string workDir;
    FakeHost host;
    PluginContext *context = nullptr;
    LanguageData *language = nullptr;
};

TEST_F(PluginLifecycle, ReadySubclassesTheHostWindowAndShutdownRestoresIt) {
    ASSERT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());

    host.Notify(NPPN_READY);
    EXPECT_EQ(host.HostProcedure(), &PassThroughWndProc);
    EXPECT_EQ(previousHostWndProc, FakeHost::OwnProcedure());

    host.ClearRecord();
    EXPECT_EQ(SendMessageW(host.HostHandle(), NPPM_GETCURRENTBUFFERID, 0, 0), host.bufferId);
    ASSERT_EQ(host.Sent(NPPM_GETCURRENTBUFFERID), 1);
    EXPECT_EQ(host.LastSent(NPPM_GETCURRENTBUFFERID).window, FakeHost::Window::Host);

    host.Notify(NPPN_SHUTDOWN);
    EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
    EXPECT_EQ(language->database, nullptr);
}

TEST_F(PluginLifecycle, SecondReadyDoesNotWrapThePassThroughAroundItself) {
    host.Notify(NPPN_READY);
    host.Notify(NPPN_READY);
    EXPECT_EQ(previousHostWndProc, FakeHost::OwnProcedure());
    EXPECT_EQ(SendMessageW(host.HostHandle(), NPPM_GETCURRENTBUFFERID, 0, 0), host.bufferId);

    host.Notify(NPPN_SHUTDOWN);
    EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
}

TEST_F(PluginLifecycle, ShutdownWithoutReadyLeavesTheWindowAlone) {
    host.Notify(NPPN_SHUTDOWN);
    host.Notify(NPPN_SHUTDOWN);
    EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
    EXPECT_EQ(language->database, nullptr);
}

TEST_F(PluginLifecycle, ReadyAsksForTheConfigDirectoryWithItsFullSize) {
    host.Notify(NPPN_READY);
    const FakeHost::Message *asked = host.Last(NPPM_GETPLUGINSCONFIGDIR);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->wParam, static_cast<WPARAM>(PluginContext::configDirSize));
    EXPECT_EQ(reinterpret_cast<WCHAR *>(asked->lParam), context->pluginsConfigDir);
    EXPECT_EQ(std::u16string(context->pluginsConfigDir), host.configDir);
}

TEST_F(PluginLifecycle, MissingDatabaseIsCreatedEmptyAndOpened) {
    const std::string file = DatabaseFileFor(workDir + "/config");
    ASSERT_FALSE(fs::exists(file));

    host.Notify(NPPN_READY);
    EXPECT_NE(language->database, nullptr);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(PluginLifecycle, NonAsciiDirectoryIsConvertedWhole) {
    // Two-, three- and four-byte UTF-8 forms: the UTF-8 text is far longer than the wide one.
    const std::string utf8Dir = workDir + "/k\xC3\xA9y-\xE4\xB8\xAD\xE6\x96\x87-\xF0\x9F\x98\x80";
    host.configDir = Widen(workDir) + u"/k\u00E9y-\u4E2D\u6587-\U0001F600";

    host.Notify(NPPN_READY);
    EXPECT_NE(language->database, nullptr);
    EXPECT_TRUE(fs::exists(DatabaseFileFor(utf8Dir)));
}

TEST_F(PluginLifecycle, DatabaseThatCannotBeOpenedLeavesNoConnection) {
    // The path names a directory, which SQLite cannot open as a database file.
    fs::create_directory(DatabaseFileFor(workDir + "/config"));
    host.Notify(NPPN_READY);
    EXPECT_EQ(language->database, nullptr);
}

// An empty text would name "\Brindlewick.db3", a file at the root of the
// current drive (here: in the working directory). No directory, no database.
struct FolderCase {
    const char *name;
    bool answers;
    bool terminates;
    std::u16string folder;
};

std::ostream &operator<<(std::ostream &out, const FolderCase &c) {
    return out << c.name;
}

class ConfigFolder : public PluginLifecycle, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ConfigFolder, WithoutAFolderNoDatabaseIsOpened) {
    const FolderCase &c = GetParam();
    host.answersConfigDir = c.answers;
    host.terminatesConfigDir = c.terminates;
    host.configDir = c.folder;
    ASSERT_FALSE(fs::exists("\\Brindlewick.db3"));

    host.Notify(NPPN_READY);
    EXPECT_EQ(language->database, nullptr);
    EXPECT_FALSE(fs::exists("\\Brindlewick.db3"));
    EXPECT_EQ(context->pluginsConfigDir[0], 0);
    EXPECT_EQ(context->pluginsConfigDir[PluginContext::configDirSize - 1], 0);
    fs::remove("\\Brindlewick.db3");
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfigFolder,
    ::testing::Values(FolderCase{"Empty", true, true, u""},
        FolderCase{"Unanswered", false, true, u"unused"},
        FolderCase{"FillsTheBufferWithoutATerminator", true, false, std::u16string(260, u'a')},
        FolderCase{"NonAsciiFillingTheBufferWithoutATerminator", true, false,
                   std::u16string(130, u'\u00E9') + std::u16string(130, u'\u4E2D')}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

// The longest folder the buffer holds with its terminator, with characters
// of two and three UTF-8 bytes: converted whole, nothing read past it.
TEST_F(PluginLifecycle, NonAsciiFolderOfTheFullLengthIsConvertedWhole) {
    // A directory with 120 two-byte characters, then a last part of
    // alternating one- and three-byte characters up to the buffer's length.
    std::u16string folder = Widen(workDir) + u"/k";
    std::string folderUtf8 = workDir + "/k";
    for (int i = 0; i < 120; ++i) {
        folder += u'\u00E9';
        folderUtf8 += "\xC3\xA9";
    }
    fs::create_directory(folderUtf8);
    folder += u'/';
    folderUtf8 += '/';
    while (folder.size() < static_cast<size_t>(PluginContext::configDirSize) - 1) {
        const bool wide = folder.size() % 2 != 0;
        folder += wide ? u'\u4E2D' : u'x';
        folderUtf8 += wide ? "\xE4\xB8\xAD" : "x";
    }
    host.configDir = folder;

    host.Notify(NPPN_READY);
    EXPECT_NE(language->database, nullptr);
    EXPECT_TRUE(fs::exists(DatabaseFileFor(folderUtf8)));
    EXPECT_EQ(std::u16string(context->pluginsConfigDir), folder);
}

// A second setInfo with another host window between ready and shutdown: the
// window that was subclassed gets its procedure back, and no later ready
// makes the pass-through hand messages to itself.
TEST_F(PluginLifecycle, ShutdownRestoresTheWindowThatWasSubclassed) {
    host.Notify(NPPN_READY);
    {
        FakeHost other;
        other.configDir = host.configDir;
        other.Attach();
        other.Notify(NPPN_SHUTDOWN);
        EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
        EXPECT_EQ(other.HostProcedure(), FakeHost::OwnProcedure());

        other.Notify(NPPN_READY);
        EXPECT_EQ(other.HostProcedure(), &PassThroughWndProc);
        EXPECT_EQ(SendMessageW(other.HostHandle(), NPPM_GETCURRENTBUFFERID, 0, 0), other.bufferId);
        other.Notify(NPPN_SHUTDOWN);
        EXPECT_EQ(other.HostProcedure(), FakeHost::OwnProcedure());
    }
    host.Attach();
    host.Notify(NPPN_READY);
    host.bufferId = 42;
    EXPECT_EQ(SendMessageW(host.HostHandle(), NPPM_GETCURRENTBUFFERID, 0, 0), 42);
    host.Notify(NPPN_SHUTDOWN);
    EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
}

TEST_F(PluginLifecycle, ReadyFromAnotherHostKeepsTheFirstSubclass) {
    host.Notify(NPPN_READY);
    FakeHost other;
    other.configDir = host.configDir;
    other.Attach();
    other.Notify(NPPN_READY);
    EXPECT_EQ(host.HostProcedure(), &PassThroughWndProc);
    EXPECT_EQ(SendMessageW(host.HostHandle(), NPPM_GETCURRENTBUFFERID, 0, 0), host.bufferId);
    other.Notify(NPPN_SHUTDOWN);
    EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
    EXPECT_EQ(other.HostProcedure(), FakeHost::OwnProcedure());
    host.Attach();
}

// Before setInfo the host window is unknown: a null sender is not the host.
TEST_F(PluginLifecycle, NullSenderBeforeSetInfoIsNotTheHost) {
    setInfo(NppData{nullptr, nullptr, nullptr});
    host.ClearRecord();
    for (unsigned int code : {NPPN_READY, NPPN_LANGCHANGED, NPPN_SHUTDOWN})
        host.NotifyFrom(nullptr, code);
    EXPECT_EQ(language->database, nullptr);
    EXPECT_EQ(previousHostWndProc, nullptr);
    EXPECT_FALSE(fs::exists("\\Brindlewick.db3"));
    EXPECT_TRUE(host.Messages().empty());
    host.Attach();
}

struct SenderCase {
    const char *name;
    FakeHost::Window sender;
    unsigned int code;
};

std::ostream &operator<<(std::ostream &out, const SenderCase &c) {
    return out << c.name;
}

class NotificationSender : public PluginLifecycle, public ::testing::WithParamInterface<SenderCase> {
protected:
    HWND Handle(FakeHost::Window window) {
        switch (window) {
        case FakeHost::Window::Host: return host.HostHandle();
        case FakeHost::Window::MainView: return host.MainHandle();
        default: return host.SecondHandle();
        }
    }
};

// Each of these comes from a window that does not send it, so nothing happens.
TEST_P(NotificationSender, WrongSenderIsIgnored) {
    const SenderCase &c = GetParam();
    host.ClearRecord();

    host.NotifyFrom(Handle(c.sender), c.code, 0, 'a');
    EXPECT_EQ(host.HostProcedure(), FakeHost::OwnProcedure());
    EXPECT_EQ(language->database, nullptr);
    EXPECT_TRUE(host.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Senders, NotificationSender,
    ::testing::Values(SenderCase{"ReadyFromMainView", FakeHost::Window::MainView, NPPN_READY},
        SenderCase{"ReadyFromSecondView", FakeHost::Window::SecondView, NPPN_READY},
        SenderCase{"LanguageFromView", FakeHost::Window::MainView, NPPN_LANGCHANGED},
        SenderCase{"CharAddedFromHost", FakeHost::Window::Host, SCN_CHARADDED}),
    [](const ::testing::TestParamInfo<SenderCase> &info) { return std::string(info.param.name); });

TEST_F(PluginLifecycle, ShutdownFromAViewKeepsTheSubclass) {
    host.Notify(NPPN_READY);
    host.NotifyFrom(host.MainHandle(), NPPN_SHUTDOWN);
    EXPECT_EQ(host.HostProcedure(), &PassThroughWndProc);
    EXPECT_NE(language->database, nullptr);
}

}  // namespace
