// A folder of a test's own for the plug-in's files: made fresh for each
// test, with whole files read and written in it, and the ordinary user that
// shows what a folder's modes keep out.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plugin/FolderPath.h"

// Only for ASCII text, such as the folders that mkdtemp makes.
WideText Widen(const std::string &ascii);

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path &file);

// Replaces the file's bytes with contents.
void WriteFile(const std::filesystem::path &file, const std::string &contents);

// The names of what the folder holds, sorted.
std::vector<std::string> Names(const std::filesystem::path &folder);

// Root writes anywhere, so a test of a folder's modes runs its step in a
// child process as the user nobody. False when the tests run as root and
// that user cannot be taken on; the child then cannot run the step.
bool RunAsOrdinaryUser();

// A fixture whose tests each get a new, empty folder under the system's
// temporary folder (its name begins with the one given), removed with all it
// holds after the test.
class ScratchFolderTest : public ::testing::Test {
protected:
    explicit ScratchFolderTest(const char *name) : name(name) {}
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path scratch;

private:
    const char *name;
};
