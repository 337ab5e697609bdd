/*
 * Filters a blank-separated word set for one target engine. Both entry points share one loop that
 * splits the words, lowers a copy of each for the lookup and keeps the original spelling; they
 * differ only in the test passed in.
 */
#include "assist/EngineWords.h"

#include "reference/FunctionCatalogue.h"
#include "reference/TagEngines.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A word the catalogue does not know has a negative index and is kept, since nothing says that an
// engine lacks it.
bool FunctionOffered(const std::string &key, TargetEngine target) {
    const int index = FunctionCatalogue::IndexOf(key.c_str());
    return index < 0 || OfferedFor(EnginesOf(index), target);
}

bool TagOffered(const std::string &key, TargetEngine target) {
    return TagOfferedFor(key.c_str(), target);
}

// The words whose lower-case form offered() keeps.
template <typename Offered>
std::string WordsKept(const std::string &words, TargetEngine target, Offered offered) {
    if (target == TargetEngine::Both)
        return words;
    std::string kept;
    std::string key;
    size_t at = 0;
    while (at < words.size()) {
        while (at < words.size() && IsBlank(words[at]))
            ++at;
        const size_t start = at;
        while (at < words.size() && !IsBlank(words[at]))
            ++at;
        // Reached with no word only when blanks end the text.
        if (at == start)
            break;
        // Only the key is lowered, so "ArrayLen" is looked up as "arraylen" but kept as
        // "ArrayLen".
        key.assign(words, start, at - start);
        for (char &c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        if (!offered(key, target))
            continue;
        if (!kept.empty())
            kept += ' ';
        kept.append(words, start, at - start);
    }
    return kept;
}

}  // namespace

std::string FunctionWordsForEngine(const std::string &words, TargetEngine target) {
    return WordsKept(words, target, FunctionOffered);
}

std::string TagWordsForEngine(const std::string &words, TargetEngine target) {
    return WordsKept(words, target, TagOffered);
}
