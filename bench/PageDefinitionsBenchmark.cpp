// The cost of reading a page's own definitions: on the largest page of the
// generated code base, on the whole 1 MB of it, on the keystrokeReadLimit
// bytes that a keystroke offering the cfscript keywords may re-read, and on a 5 MB page
// of script functions, of which the first pageReadLimit bytes are read.
#include <benchmark/benchmark.h>

#include <string>

#include "assist/PageDocument.h"
#include "assist/PageFunctions.h"
#include "bench/CfmlCorpus.h"

namespace {

const std::string &Corpus() {
    static const std::string corpus = MakeCfmlCorpus(1 << 20);
    return corpus;
}

const std::string &LargestPage() {
    static const std::string page = [] {
        const CorpusPage largest = LargestCorpusPage(Corpus());
        return Corpus().substr(largest.start, largest.length);
    }();
    return page;
}

const std::string &ScriptComponent(size_t bytes) {
    static std::string text;
    if (text.size() < bytes) {
        text = "component extends=\"base.Model\" {\n";
        for (int n = 0; text.size() < bytes; ++n)
            text += "  public string function name" + std::to_string(n) +
                    "(required numeric id, string label = \"x\") {\n    var s = \"function not(here)\";\n"
                    "    // function notHere() {}\n    return s & id;\n  }\n";
        text += "}\n";
    }
    return text;
}

void Parse(benchmark::State &state, const std::string &text, bool script) {
    for (auto _ : state) {
        PageDefinitions definitions = ParsePageDefinitions(text.data(), text.size(), script);
        benchmark::DoNotOptimize(definitions.items.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size() < pageReadLimit ? text.size() : pageReadLimit));
}

void BM_PageDefinitions_LargestPage(benchmark::State &state) {
    Parse(state, LargestPage(), false);
}

void BM_PageDefinitions_Megabyte(benchmark::State &state) {
    Parse(state, Corpus(), false);
}

void BM_PageDefinitions_KeystrokeReach(benchmark::State &state) {
    static const std::string reach = Corpus().substr(0, keystrokeReadLimit);
    Parse(state, reach, false);
}

void BM_PageDefinitions_FiveMegabyteComponent(benchmark::State &state) {
    Parse(state, ScriptComponent(5u << 20), true);
}

}  // namespace

BENCHMARK(BM_PageDefinitions_LargestPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDefinitions_Megabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDefinitions_KeystrokeReach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDefinitions_FiveMegabyteComponent)->Unit(benchmark::kMillisecond);
