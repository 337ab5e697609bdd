// Styling speed over a generated code base of about 1 MB: the styling mode the
// editor runs on every edit, the scan-only mode the assistant runs per key, and
// styling with the reference database open, whose attribute checks are the
// one costly step of the walk.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCount.h"
#include "bench/CfmlCorpus.h"
#include "lexer/LexerColdFusion.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "plugin/PluginContext.h"
#include "reference/ReferenceDatabase.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

namespace {

struct Workload {
    Workload() : document(MakeCfmlCorpus(1 << 20)) {
        lexer = LexerColdFusion::LexerFactory();
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int n = 0; n < PluginContext::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
        // Scan-only runs read back the styles of an earlier styling run.
        LexWhole(*lexer, document);
    }
    MemoryDocument document;
    ILexer *lexer = nullptr;
};

Workload &Shared() {
    static Workload workload;
    return workload;
}

// Allocations per run are reported beside the speed: a run should need none,
// whatever the length of the text.
void ReportAllocations(benchmark::State &state, size_t before) {
    state.counters["allocations_per_run"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

void StyleWhole(benchmark::State &state, Workload &work) {
    const int length = work.document.Length();
    const size_t before = AllocationCount();
    for (auto _ : state)
        work.lexer->Lex(0, length, 0, work.document.Interface());
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}

void BM_Styling(benchmark::State &state) {
    StyleWhole(state, Shared());
}

void BM_ScanOnly(benchmark::State &state) {
    Workload &work = Shared();
    const int length = work.document.Length();
    const size_t before = AllocationCount();
    for (auto _ : state) {
        LexAccessor accessor(&work.document);
        ScanState scan;
        benchmark::DoNotOptimize(ScanMarkup(scan, 0, length, 0, accessor, false));
    }
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}

void BM_StylingWithDatabase(benchmark::State &state) {
    Workload &work = Shared();
    PluginContext *context = PluginContext::Instance();
    const std::string path = std::string(BRINDLEWICK_BINARY_DIR) + "/data/Brindlewick.db3";
    context->database = OpenReferenceDatabase(path.c_str());
    if (!context->database) {
        state.SkipWithError("the reference database was not built");
        return;
    }
    StyleWhole(state, work);
    CloseReferenceDatabase(context->database);
    context->database = nullptr;
}

// The same run through the document layout of Scintilla 4 and 5 editors.
void BM_StylingNewerLayout(benchmark::State &state) {
    Workload &work = Shared();
    work.document.SetVersion(dvRelease4);
    StyleWhole(state, work);
    work.document.SetVersion(dvOriginal);
}

}  // namespace

BENCHMARK(BM_Styling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingNewerLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingWithDatabase)->Unit(benchmark::kMillisecond);
