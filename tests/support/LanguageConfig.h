// The host's configuration of the lexer (data/Brindlewick.xml), read back so
// that tests, tools and benchmarks style with the same keyword sets that ship.
// The keyword sets are derived as the editor derives what it sends to the
// lexer: only a WordsStyle that carries a keywordClass makes a set, and the
// set is that style's own text, a space, then the Keywords element of the
// class. Every set that no style names stays empty, whatever the file's
// Keywords elements hold.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

struct StyleEntry {
    int styleId = -1;
    std::string name;
    std::string foreground;  // "RRGGBB" as written
    std::string background;
    int fontStyle = 0;
    // Which colours the editor applies: 1 the foreground only (the style lies
    // on the editor's default background), 3 (the default) both.
    int colorStyle = 3;
    // "instre1" ... "type7", or empty when the style names no keyword set.
    std::string keywordClass;
    // The style's own words (what a user adds in the editor's style dialog).
    std::string text;
};

struct LanguageConfig {
    static constexpr int keywordSetCount = 9;
    // Indexed as the host numbers the sets: instre1, instre2, type1 ... type7.
    // What the editor hands to WordListSet for each set.
    std::array<std::string, keywordSetCount> keywordSets;
    // The Keywords elements as the file holds them, by the same numbers.
    std::array<std::string, keywordSetCount> keywordElements;
    std::vector<StyleEntry> styles;
    std::string name;
    std::string extensions;
};

// The set number of a keyword class name ("instre1" -> 0, "type7" -> 8), or -1.
int KeywordSetNumber(const std::string &keywordClass);

// Throws std::runtime_error when the file cannot be read or holds no Language.
LanguageConfig LoadLanguageConfig(const std::string &path);
LanguageConfig ParseLanguageConfig(const std::string &xml);

std::string DefaultLanguageConfigPath();

// The keyword sets as a keyword file holds them for the programs that cannot
// parse the configuration (the real host programs, the C load check): one set
// a line in the host's numbering, a line break inside a set written as a blank.
void WriteKeywordSets(const LanguageConfig &config, std::ostream &out);
// The same for the configuration file at `configPath`, into a new file at
// `outputPath`; throws std::runtime_error when either cannot be read or written.
void WriteKeywordSetsFile(const std::string &configPath, const std::string &outputPath);

// A set's words split at blanks, in file order.
std::vector<std::string> SplitWords(const std::string &text);
