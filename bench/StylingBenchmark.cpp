// Styling speed over generated text of about 1 MB: the styling mode the
// editor runs on every edit, the scan-only mode the assistant runs per key, and
// styling with the shipped reference database open, as it always is in the
// editor, whose attribute checks are the one costly step of the walk. Each on
// the mixed code base and on lines dense with ColdFusion tags and attributes.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/AllocationCount.h"
#include "bench/CfmlCorpus.h"
#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "reference/ReferenceDatabase.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

namespace {

struct Workload {
    explicit Workload(std::string text) : document(std::move(text)) {
        lexer = LexerColdFusion::LexerFactory();
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int n = 0; n < LanguageData::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
        // Scan-only runs read back the styles of an earlier styling run.
        LexWhole(*lexer, document);
    }
    MemoryDocument document;
    ILexer *lexer = nullptr;
};

Workload &Corpus() {
    static Workload workload(MakeCfmlCorpus(1 << 20));
    return workload;
}

Workload &TagDense() {
    static Workload workload(MakeTagDenseCorpus(1 << 20));
    return workload;
}

// Allocations per run are reported beside the speed: a run should need none,
// whatever the length of the text.
void ReportAllocations(benchmark::State &state, size_t before) {
    state.counters["allocations_per_run"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

// One run before the clock starts: it fills what the first run of a session
// fills (the remembered attribute answers), which later runs only read.
void StyleWhole(benchmark::State &state, Workload &work) {
    const int length = work.document.Length();
    work.lexer->Lex(0, length, 0, work.document.Interface());
    const size_t before = AllocationCount();
    for (auto _ : state)
        work.lexer->Lex(0, length, 0, work.document.Interface());
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}

void ScanWhole(benchmark::State &state, Workload &work) {
    const int length = work.document.Length();
    const size_t before = AllocationCount();
    for (auto _ : state) {
        LexAccessor accessor(work.document.Interface());
        ScanState scan;
        benchmark::DoNotOptimize(ScanMarkup(scan, 0, length, 0, accessor, false));
    }
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}

void StyleWithDatabase(benchmark::State &state, Workload &work) {
    LanguageData *context = LanguageData::Instance();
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

void BM_Styling(benchmark::State &state) { StyleWhole(state, Corpus()); }
void BM_ScanOnly(benchmark::State &state) { ScanWhole(state, Corpus()); }
void BM_StylingWithDatabase(benchmark::State &state) { StyleWithDatabase(state, Corpus()); }
void BM_TagDenseStyling(benchmark::State &state) { StyleWhole(state, TagDense()); }
void BM_TagDenseScanOnly(benchmark::State &state) { ScanWhole(state, TagDense()); }
void BM_TagDenseStylingWithDatabase(benchmark::State &state) { StyleWithDatabase(state, TagDense()); }

// Words of 100 characters and more, which the walk cannot collect whole: a
// 1 MB identifier in cfscript and a 1 MB string in a script block.
std::string LongWordPage(const char *head, const char *tail, const char *close) {
    std::string text = head;
    text.append(1 << 20, 'a');
    return text + tail + close;
}

Workload &LongIdentifier() {
    static Workload workload(LongWordPage("<cfscript>\nx = ", ";\n", "</cfscript>\n"));
    return workload;
}

Workload &LongScriptString() {
    static Workload workload(LongWordPage("<script>\nvar s = \"", "\";\n", "</script>\n"));
    return workload;
}

void BM_LongIdentifierStyling(benchmark::State &state) { StyleWhole(state, LongIdentifier()); }
void BM_LongScriptStringStyling(benchmark::State &state) { StyleWhole(state, LongScriptString()); }

// The same run through the document layout of Scintilla 4 and 5 editors.
void BM_StylingNewerLayout(benchmark::State &state) {
    Workload &work = Corpus();
    work.document.SetVersion(dvRelease4);
    StyleWhole(state, work);
    work.document.SetVersion(dvOriginal);
}

// What the editor asks after a keystroke: the lines from the one typed in
// to the end of the view styled again, here 60 lines of the largest page
// from its middle on, by the same lexer every time, with the database open.
void BM_RestyleAfterKeystroke(benchmark::State &state) {
    Workload &work = Corpus();
    LanguageData *context = LanguageData::Instance();
    const std::string path = std::string(BRINDLEWICK_BINARY_DIR) + "/data/Brindlewick.db3";
    context->database = OpenReferenceDatabase(path.c_str());
    MemoryDocument &document = work.document;
    const CorpusPage page = LargestCorpusPage(document.Text());
    const int firstLine = document.LineFromPosition(static_cast<int>(page.start + page.length / 2));
    const int start = document.LineStart(firstLine);
    const int end = document.LineStart(firstLine + 60);
    work.lexer->Lex(start, end - start, 0, document.Interface());
    for (auto _ : state)
        work.lexer->Lex(start, end - start, static_cast<unsigned char>(document.StyleAt(start - 1)),
                        document.Interface());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (end - start));
    CloseReferenceDatabase(context->database);
    context->database = nullptr;
}

}  // namespace

BENCHMARK(BM_RestyleAfterKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Styling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingNewerLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingWithDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagDenseStyling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagDenseScanOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagDenseStylingWithDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongIdentifierStyling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongScriptStringStyling)->Unit(benchmark::kMillisecond);
