// Times the DLL itself: loads Brindlewick.dll as the editor does, hands it the
// shipped keyword sets and styles the benchmark corpus several times, then
// prints the best speed in MB/s, to set beside the native benchmark's figure.
// Not a check of speed: it fails only when the DLL cannot be driven.
//
// Usage: wine_lexer_timing.exe [DLL-DIRECTORY [LANGUAGE-XML]]
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "bench/CfmlCorpus.h"
#include "platform/ILexer.h"
#include "tests/support/LanguageConfig.h"
#include "tests/windows/WineTestDocument.h"

namespace {

typedef LexerFactoryFunction(__stdcall *GetLexerFactoryFn)(unsigned int index);

const int runs = 7;

double Seconds(const LARGE_INTEGER &from, const LARGE_INTEGER &to, const LARGE_INTEGER &frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char **argv) {
    const std::string directory = argc > 1 ? argv[1] : ".";
    const std::string xml = argc > 2 ? argv[2] : BRINDLEWICK_LANGUAGE_XML;
    HMODULE dll = LoadLibraryA((directory + "\\Brindlewick.dll").c_str());
    if (!dll) {
        std::printf("FAIL LoadLibrary: error %lu\n", GetLastError());
        return 1;
    }
    auto getLexerFactory = reinterpret_cast<GetLexerFactoryFn>(GetProcAddress(dll, "GetLexerFactory"));
    LexerFactoryFunction factory = getLexerFactory ? getLexerFactory(0) : nullptr;
    ILexer *lexer = factory ? factory() : nullptr;
    if (!lexer) {
        std::printf("FAIL no lexer from the DLL\n");
        return 1;
    }
    try {
        const LanguageConfig config = LoadLanguageConfig(xml);
        for (int set = 0; set < LanguageConfig::keywordSetCount; ++set)
            lexer->WordListSet(set, config.keywordSets[set].c_str());
    } catch (const std::exception &error) {
        std::printf("FAIL %s\n", error.what());
        return 1;
    }

    WineTestDocument document(MakeCfmlCorpus(1 << 20));
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        lexer->Lex(0, document.Length(), 0, &document);
        QueryPerformanceCounter(&end);
        const double seconds = Seconds(start, end, frequency);
        if (seconds > 0 && (best == 0 || seconds < best))
            best = seconds;
    }
    const bool styled = document.errorStatus == 0 && !document.outsideAccess && document.highestStyle > 0;
    std::printf("styling %d bytes: best of %d runs %.1f MB/s\n", document.Length(), runs,
                best > 0 ? document.Length() / best / (1024.0 * 1024.0) : 0.0);
    lexer->Release();
    FreeLibrary(dll);
    if (!styled)
        std::printf("FAIL the corpus was not styled cleanly\n");
    return styled ? 0 : 1;
}
