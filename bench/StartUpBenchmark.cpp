// What a start of the editor costs the plug-in before the first page shows
// styled: the shipped files checked against the installed ones (the copy on
// a first run, the upgrades after an update), the reference database opened,
// the lexer made and handed its keyword sets, and the first page styled.
// The installed files are those of an earlier start of the same release, as
// on nearly every start.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/CfmlCorpus.h"
#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/FolderPath.h"
#include "reference/ReferenceDatabase.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

namespace fs = std::filesystem;

namespace {

WideText WideFolder(const fs::path &folder) {
    const std::string text = folder.string();
    return WideText(text.begin(), text.end());
}

// The folder beside the DLL and the editor's configuration folder, filled as
// an installed copy finds them.
struct InstalledCopy {
    fs::path root, module, config;
    bool ready = false;

    InstalledCopy() {
        std::string pattern = (fs::temp_directory_path() / "brindlewick-start-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root = pattern;
        module = root / "plugins" / "Brindlewick";
        config = root / "config";
        std::error_code error;
        fs::create_directories(module, error);
        fs::create_directories(config, error);
        const fs::path source = fs::path(BRINDLEWICK_SOURCE_DIR) / "data";
        const fs::path binary = fs::path(BRINDLEWICK_BINARY_DIR) / "data";
        fs::copy_file(source / "Brindlewick.xml", module / "Brindlewick.xml", error);
        fs::copy_file(source / "Brindlewick.dark.xml", module / "Brindlewick.dark.xml", error);
        fs::copy_file(binary / "Brindlewick.db3", module / "Brindlewick.db3", error);
        ready = !error && CopyMissingDataFiles(WideFolder(module), WideFolder(config)) > 0;
    }
    ~InstalledCopy() {
        std::error_code error;
        if (!root.empty())
            fs::remove_all(root, error);
    }
};

void BM_StartToFirstStyledPage(benchmark::State &state) {
    InstalledCopy copy;
    if (!copy.ready) {
        state.SkipWithError("the shipped files could not be laid out");
        return;
    }
    const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
    const std::string corpus = MakeCfmlCorpus(1 << 16);
    const CorpusPage page = LargestCorpusPage(corpus);
    const WideText module = WideFolder(copy.module), installed = WideFolder(copy.config);
    const std::string databasePath = Utf8Path(InFolder(installed, dataFileNames[1]));
    LanguageData *language = LanguageData::Instance();
    for (auto _ : state) {
        // A new process holds no keyword sets yet.
        for (int n = 0; n < LanguageData::keywordSetCount; ++n) {
            language->wordLists[n]->Clear();
            language->wordListTexts[n].reset();
            language->wordListTextsLower[n].reset();
        }
        MemoryDocument document(corpus.substr(page.start, page.length));
        CopyMissingDataFiles(module, installed);
        UpgradeInstalledDataFiles(module, installed);
        language->database = OpenReferenceDatabase(databasePath.c_str());
        ILexer *lexer = LexerColdFusion::LexerFactory();
        for (int n = 0; n < LanguageData::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
        lexer->Lex(0, document.Length(), 0, document.Interface());
        lexer->Release();
        CloseReferenceDatabase(language->database);
        language->database = nullptr;
    }
    state.SetLabel(std::to_string(page.length) + " bytes of page");
}

}  // namespace

BENCHMARK(BM_StartToFirstStyledPage)->Unit(benchmark::kMicrosecond);
