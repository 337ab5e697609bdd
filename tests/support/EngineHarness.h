// Drives the styling engine over in-memory documents with keyword sets and a
// reference database of the test's own, and puts the shared language data
// back as it found it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "lexer/LanguageData.h"
#include "lexer/ScanState.h"
#include "tests/support/MemoryDocument.h"

// Small keyword sets that the fixtures are written against.
extern const char *const fixtureHtmlTags;    // set 0
extern const char *const fixtureCfTags;      // set 1
extern const char *const fixtureCfScript;    // set 2
extern const char *const fixtureScript;      // set 5
extern const char *const fixtureQuery;       // set 6
extern const char *const fixtureStyleSheet;  // set 7

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lower-cases the text as the lexer object does before storing a set.
    void SetKeywords(int set, const std::string &text);
    void UseFixtureKeywords();

    // Styles the whole document in styling mode; answers its style letters.
    std::string Style(MemoryDocument &document, int initStyle = 0);
    std::string Style(const std::string &text);
    // Restyles from the start of the line, as the editor does after an edit.
    void StyleFromLine(MemoryDocument &document, int line);
    ScanState Scan(MemoryDocument &document, int start, int length, int initStyle);

    LanguageData *context = nullptr;
};

// A reference database in memory with the tables the plug-in reads, holding
// the given tag and attribute pairs ("cfinclude template").
struct sqlite3 *MakeReferenceDatabase(const std::initializer_list<std::pair<const char *, const char *>> &pairs);
