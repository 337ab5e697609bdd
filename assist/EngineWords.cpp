#include "assist/EngineWords.h"

#include "reference/FunctionCatalogue.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string WordsForEngine(const std::string &words, TargetEngine target) {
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
        if (at == start)
            break;
        key.assign(words, start, at - start);
        for (char &c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        const int index = FunctionCatalogue::IndexOf(key.c_str());
        if (index >= 0 && !OfferedFor(EnginesOf(index), target))
            continue;
        if (!kept.empty())
            kept += ' ';
        kept.append(words, start, at - start);
    }
    return kept;
}
