// The cost of the editing features that run on every caret move and every
// typed character, on the largest page of the generated code base (inside
// the whole 1 MB of pages, as a site's pages are often concatenated in
// tests): matching tags when the caret stands in a tag name (the partner at
// the other end of the page), in text, and in a tag with no partner, whose
// search its reach bounds; a call tip followed as the caret moves; and the
// closing tag of a typed ">". Each call is timed on its own; the median and
// the 99th percentile are reported in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "assist/AssistSettings.h"
#include "assist/TipArgument.h"
#include "bench/CfmlCorpus.h"
#include "bench/QuietHost.h"
#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "plugin/PluginExports.h"
#include "plugin/PluginObjects.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

namespace {

struct Pages {
    std::string corpus;
    size_t largestStart = 0;
    size_t largestLength = 0;

    Pages() : corpus(MakeCfmlCorpus(1 << 20)) {
        const CorpusPage largest = LargestCorpusPage(corpus);
        largestStart = largest.start;
        largestLength = largest.length;
    }
};

struct Setup {
    QuietHost host;
    ILexer *lexer = nullptr;
    Pages pages;

    Setup() {
        lexer = LexerColdFusion::LexerFactory();
        host.lexer = lexer;
        // Each feature here follows a call tip that is open, as the editor shows it.
        host.tipActive = true;
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int n = 0; n < LanguageData::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
    }

    void Open(const std::string &text) {
        setInfo(host.Data());
        host.document.SetText(text);
        LexWhole(*lexer, host.document);
        thePlugin.assist.tagMarks.Forget();
        thePlugin.assist.tips.Forget();
    }
};

Setup &Shared() {
    static Setup setup;
    return setup;
}

template <typename Call>
void TimeEach(benchmark::State &state, Call call) {
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

// A caret move to position, as SCN_UPDATEUI tells of it. Between two calls
// the caret goes elsewhere and back, so that every call searches anew.
void CaretMoves(benchmark::State &state, const std::string &text, size_t position) {
    Setup &setup = Shared();
    setup.Open(text);
    QuietHost &host = setup.host;
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = host.View();
    notification.nmhdr.code = SCN_UPDATEUI;
    notification.updated = SC_UPDATE_SELECTION;
    host.fills = 0;
    TimeEach(state, [&] {
        host.caret = static_cast<int>(position);
        beNotified(&notification);
        thePlugin.assist.tagMarks.Forget();
    });
    state.counters["marks_per_move"] = host.fills / 2.0 / static_cast<double>(state.iterations());
}

void BM_MatchTags_LargestPageOpeningHtml(benchmark::State &state) {
    const Pages &pages = Shared().pages;
    const size_t html = pages.corpus.find("<html>", pages.largestStart);
    CaretMoves(state, pages.corpus, html + 2);
    state.counters["page_bytes"] = static_cast<double>(pages.largestLength);
}

void BM_MatchTags_LargestPageClosingHtml(benchmark::State &state) {
    const Pages &pages = Shared().pages;
    const size_t html = pages.corpus.rfind("</html>", pages.largestStart + pages.largestLength);
    CaretMoves(state, pages.corpus, html + 3);
}

void BM_MatchTags_LargestPageText(benchmark::State &state) {
    const Pages &pages = Shared().pages;
    const size_t text = pages.corpus.find("Start shopping", pages.largestStart);
    CaretMoves(state, pages.corpus, text + 3);
}

// A tag without a partner ahead of the whole megabyte: the search ends at its reach.
void BM_MatchTags_UnmatchedBeforeOneMegabyte(benchmark::State &state) {
    const std::string text = "<section>\n" + Shared().pages.corpus;
    CaretMoves(state, text, 3);
}

// A tip of ours shown for a call in the largest page; the caret moves on
// within its arguments.
void BM_TipFollow_LargestPage(benchmark::State &state) {
    Setup &setup = Shared();
    const Pages &pages = setup.pages;
    std::string text = pages.corpus;
    const std::string call = "<cfset s = arrayToList(listToArray(\"a,b,c\", \",\"), \";\"";
    const size_t at = text.find("<body>", pages.largestStart) + 7;
    text.insert(at, call + ")>\n");
    setup.Open(text);
    QuietHost &host = setup.host;
    const int open = static_cast<int>(at + call.find('(') + 1);
    host.tipPosition = open;
    thePlugin.assist.tips.Track(EditorView(host.View()), open, "String ArrayToList(Array array, [String delimiter])");
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = host.View();
    notification.nmhdr.code = SCN_UPDATEUI;
    notification.updated = SC_UPDATE_SELECTION;
    TimeEach(state, [&] {
        host.caret = static_cast<int>(at + call.size());
        beNotified(&notification);
    });
    thePlugin.assist.tips.Forget();
}

// The ">" of an opening tag typed in the largest page, with the switch on:
// the caret's line styled again and the closing tag inserted.
void BM_CloseTag_LargestPage(benchmark::State &state) {
    Setup &setup = Shared();
    const Pages &pages = setup.pages;
    std::string text = pages.corpus;
    const std::string typed = "  <div class=\"order-list\" id=\"orders\">";
    const size_t at = text.find("<body>", pages.largestStart) + 7;
    text.insert(at, typed + "\n");
    setup.Open(text);
    QuietHost &host = setup.host;
    host.caret = static_cast<int>(at + typed.size());
    thePlugin.assist.settings.closeTags = true;
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = host.View();
    notification.nmhdr.code = SCN_CHARADDED;
    notification.ch = '>';
    host.inserts = 0;
    TimeEach(state, [&] { beNotified(&notification); });
    thePlugin.assist.settings.closeTags = false;
    state.counters["inserts_per_char"] = host.inserts / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_MatchTags_LargestPageOpeningHtml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTags_LargestPageClosingHtml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTags_LargestPageText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTags_UnmatchedBeforeOneMegabyte)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TipFollow_LargestPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloseTag_LargestPage)->Unit(benchmark::kMicrosecond);
