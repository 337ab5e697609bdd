// Writes the keyword sets that the editor hands to the lexer for a language
// configuration, one set per line in the host's numbering (0 to 8), for test
// programs that cannot parse the configuration themselves.
// Usage: write_keyword_sets CONFIG.xml OUTPUT
#include <cstdio>
#include <exception>

#include "tests/support/LanguageConfig.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONFIG.xml OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        WriteKeywordSetsFile(argv[1], argv[2]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
