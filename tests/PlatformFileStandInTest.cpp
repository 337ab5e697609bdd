// The stand-ins for the Windows file functions: UTF-16 names opened as UTF-8,
// a rename that never replaces, links as Windows treats them, and module
// names cut as Windows cuts them.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/WinApi.h"

#if !defined(_WIN32)

namespace fs = std::filesystem;

namespace {

// Exercises the file calls of platform/WinApi.h in builds for other systems than Windows,
// comparing what they do with what std::filesystem and the streams see in the same folder. Each
// FileStandIn test gets a temporary folder of its own, removed with its contents afterwards, and
// builds its UTF-16 names with Name. Widen turns each byte into one UTF-16 unit, which is right
// for ASCII only, so other characters have to come in as u"" literals.
std::u16string Widen(const std::string &ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

class FileStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brindlewick-files-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so it needs a writable string, and pattern
        // names the folder only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the tests may
    // leave links behind.
    void TearDown() override { fs::remove_all(folder); }
    std::u16string Name(const std::u16string &leaf) const { return Widen(folder) + u"/" + leaf; }

    std::string folder;
};

TEST_F(FileStandIn, WrittenFileReadsBackUnderItsUtf8Name) {
    // Covers two-byte characters and a surrogate pair: U+00E4 becomes C3 A4, and U+1F600, two
    // UTF-16 units, becomes the four bytes F0 9F 98 80.
    const std::u16string name = Name(u"d\u00E4t\u00E9\U0001F600.bin");
    HANDLE out = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(out, "abc", 3, &put, nullptr));
    EXPECT_EQ(put, 3u);
    EXPECT_TRUE(CloseHandle(out));
    EXPECT_TRUE(fs::exists(folder + "/d\xC3\xA4t\xC3\xA9\xF0\x9F\x98\x80.bin"));
    EXPECT_EQ(GetFileAttributesW(name.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));

    HANDLE in = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(in, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(std::string(buffer, got), "abc");
    EXPECT_TRUE(ReadFile(in, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(got, 0u) << "the end reads as nothing, not as a failure";
    EXPECT_TRUE(CloseHandle(in));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST_F(FileStandIn, MissingNamesFail) {
    const std::u16string missing = Name(u"missing");
    EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CreateFileW(missing.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFileW(missing.c_str()));
    // The folder itself is found, so the failures above come from the missing name.
    EXPECT_EQ(GetFileAttributesW(Widen(folder).c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FileStandIn, MoveNeverReplacesAnExistingFile) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // move.
    std::ofstream(folder + "/from") << "new";
    std::ofstream(folder + "/to") << "old";
    // POSIX rename would silently replace the target, so passing the call straight on to it would
    // fail here.
    EXPECT_FALSE(MoveFileW(Name(u"from").c_str(), Name(u"to").c_str()));
    EXPECT_TRUE(fs::exists(folder + "/from"));
    std::string kept;
    std::ifstream(folder + "/to") >> kept;
    EXPECT_EQ(kept, "old");

    EXPECT_TRUE(MoveFileW(Name(u"from").c_str(), Name(u"moved").c_str()));
    EXPECT_FALSE(fs::exists(folder + "/from"));
    EXPECT_TRUE(fs::exists(folder + "/moved"));
}

// Links as Windows's symbolic links behave: creating a new file never goes
// through one, a link's attributes and deletion are its own, and a folder is
// never opened or deleted as a file.
TEST_F(FileStandIn, CreatingOnlyANewFileFailsOnEveryTakenName) {
    std::ofstream(folder + "/file") << "kept";
    fs::create_symlink(folder + "/file", folder + "/link");
    // The target does not exist, so only the link itself takes this name.
    fs::create_symlink(folder + "/nowhere", folder + "/dangling");
    fs::create_directory(folder + "/folder");
    for (const char16_t *leaf : {u"file", u"link", u"dangling", u"folder"}) {
        // Narrowing unit by unit is enough because the leaf names are ASCII.
        SCOPED_TRACE(std::string(leaf, leaf + std::char_traits<char16_t>::length(leaf)));
        EXPECT_EQ(CreateFileW(Name(leaf).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
    }
    // Creating through the dangling link would have made its target.
    EXPECT_FALSE(fs::exists(folder + "/nowhere"));
    std::string kept;
    std::ifstream(folder + "/file") >> kept;
    EXPECT_EQ(kept, "kept");

    HANDLE made = CreateFileW(Name(u"new").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(made));
    EXPECT_TRUE(fs::is_regular_file(folder + "/new"));
}

TEST_F(FileStandIn, CreatingAlwaysAndOpeningGoThroughALink) {
    // The target is missing at first, so CREATE_ALWAYS has to create it through the link.
    fs::create_symlink(folder + "/target", folder + "/link");
    HANDLE out = CreateFileW(Name(u"link").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(out, "abc", 3, &put, nullptr));
    EXPECT_TRUE(CloseHandle(out));
    EXPECT_EQ(fs::file_size(folder + "/target"), 3u);
    HANDLE in = CreateFileW(Name(u"link").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(in));
}

TEST_F(FileStandIn, ALinksAttributesAndDeletionAreItsOwn) {
    std::ofstream(folder + "/file") << "kept";
    fs::create_directory(folder + "/folder");
    fs::create_symlink(folder + "/file", folder + "/link");
    fs::create_symlink(folder + "/nowhere", folder + "/dangling");
    fs::create_directory_symlink(folder + "/folder", folder + "/folder-link");
    const DWORD link = FILE_ATTRIBUTE_REPARSE_POINT;
    // The comparison is exact: the attributes of the target must not be mixed in.
    EXPECT_EQ(GetFileAttributesW(Name(u"link").c_str()), link);
    EXPECT_EQ(GetFileAttributesW(Name(u"dangling").c_str()), link) << "a dangling link is there";
    EXPECT_EQ(GetFileAttributesW(Name(u"folder-link").c_str()), link | FILE_ATTRIBUTE_DIRECTORY);

    EXPECT_TRUE(DeleteFileW(Name(u"link").c_str()));
    EXPECT_TRUE(DeleteFileW(Name(u"dangling").c_str()));
    // symlink_status looks at the link itself. Plain exists follows it and would call the dangling
    // link absent even if it had not been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/link")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/dangling")));
    EXPECT_TRUE(fs::is_regular_file(folder + "/file")) << "the target stays";

    EXPECT_FALSE(DeleteFileW(Name(u"folder").c_str()));
    // A link to a folder counts as a folder here, unlike the file link deleted above.
    EXPECT_FALSE(DeleteFileW(Name(u"folder-link").c_str()));
    EXPECT_TRUE(fs::is_directory(folder + "/folder"));
    EXPECT_TRUE(fs::is_symlink(folder + "/folder-link"));
    // POSIX open accepts a folder for reading, so the refusal has to be made on purpose.
    EXPECT_EQ(CreateFileW(Name(u"folder").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
        INVALID_HANDLE_VALUE);
}

TEST(ModuleFileStandIn, NameIsCutToTheBufferAndTerminated) {
    // The address of a static variable lies inside this program's image, which is how the call
    // finds the module.
    static int insideThisProgram;
    WCHAR whole[4096] = {};
    const DWORD length = GetModuleFileNameW(&insideThisProgram, whole, 4096);
    // More than four characters, so the four-unit buffer below really cuts the name.
    ASSERT_GT(length, 4u);
    EXPECT_EQ(std::u16string(whole, length), Widen(fs::read_symlink("/proc/self/exe").string()));

    // Filled with x so that a missing terminator would show.
    WCHAR cut[4] = {u'x', u'x', u'x', u'x'};
    // A cut name answers the buffer size: 4 means three characters and the terminator.
    EXPECT_EQ(GetModuleFileNameW(&insideThisProgram, cut, 4), 4u);
    EXPECT_EQ(std::u16string(cut), std::u16string(whole, 3));
    EXPECT_EQ(GetModuleFileNameW(nullptr, whole, 4096), 0u);
}

}  // namespace

#endif
