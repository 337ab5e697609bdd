/*
 * Gives file tests a unique folder that SetUp creates and TearDown removes, with helpers to fill
 * and list it.
 */
#include "tests/support/ScratchFolder.h"

#include <grp.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

WideText Widen(const std::string &ascii) {
    return WideText(ascii.begin(), ascii.end());
}

std::string ReadFile(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path &file, const std::string &contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

std::vector<std::string> Names(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

// The user goes last, since a process that has given up root may no longer change its groups; the
// first failure stops the chain.
bool RunAsOrdinaryUser() {
    // Group first: a process left in root's group reads the folders through their group bits.
    return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0);
}

void ScratchFolderTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so pattern becomes the real path; on failure scratch
    // stays empty and TearDown removes nothing.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch = pattern;
}

void ScratchFolderTest::TearDown() {
    if (scratch.empty())
        return;
    std::error_code ignored;
    // A test may have taken away the owner's rights, without which the contents could not be
    // removed.
    fs::permissions(scratch, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(scratch, ignored);
}
