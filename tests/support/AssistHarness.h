// The editing assistant as the user meets it: a fake host whose document the
// lexer styled with the shipped keyword sets, the shipped reference database
// open, and characters typed at the caret one by one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assist/ListEntry.h"
#include "lexer/LanguageData.h"
#include "platform/ILexer.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LanguageConfig.h"

struct sqlite3;

class AssistTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The text holds one "|" where the caret stands; the rest is the
    // document, styled whole as when it is opened.
    void Open(const std::string &textWithCaret);
    void Type(const std::string &characters) { host.Type(characters); }

    // The shipped set as the host hands it over, and a replacement of it.
    const std::string &ShippedSet(int set) const { return config.keywordSets.at(set); }
    void SetKeywordSet(int set, const std::string &text);
    // Replaces the shipped database; null for none. Takes ownership.
    void UseDatabase(sqlite3 *database);

    // The latest list went out as the assistant shows every list: ignore case,
    // the list separator, then the list with the count of typed characters.
    // text names its entries separated by spaces (for entries without one).
    void ExpectLastList(int typed, const std::string &text) const;
    // The entries of the latest list, split at the list separator.
    std::vector<std::string> LastEntries() const;
    // The same for a list built from a set of words: it holds each of the
    // words once and nothing else, in an order in which the component's
    // search finds every entry by every prefix of it.
    void ExpectLastListOf(int typed, const std::string &words) const;
    // The lists shown, each with its separators written as spaces: for lists
    // whose entries hold none (LastEntries() for the others).
    std::vector<std::string> Lists() const;
    // Messages that reached either editing view since the record was cleared.
    int ViewMessages() const;
    int ViewMessages(UINT message) const;
    bool MarkArmed() const;

    FakeHost host;
    ILexer *lexer = nullptr;
    LanguageData *context = nullptr;
    LanguageConfig config;
};

// Every prefix of every entry, the whole entry too, leads the component's
// search (ComponentList.h) to an entry beginning with it, so the list stays.
::testing::AssertionResult EveryEntryIsFound(const std::string &list, char separator = listSeparator);
// A list text with its separators written as spaces.
std::string Spaced(std::string list);
// The words of a text separated by spaces, empty ones dropped.
std::vector<std::string> WordsOf(const std::string &text);
std::string Capitals(std::string text);

// A reference database in memory with the plug-in's tables, holding one tag
// with the given attributes, of which "choice" allows the given values.
sqlite3 *MakeAttributeDatabase(const char *tag, const std::vector<std::string> &attributes,
                               const std::vector<std::string> &values);
