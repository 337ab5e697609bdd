// The editing assistant's cost per typed character, with the shipped keyword
// sets and reference database: a letter in text (the most common key, which
// scans the caret's line and offers nothing), a space inside an opening
// cfquery tag (a database list) and "</" (a closing-tag proposal), on a
// typical line and on a line of 2,000 characters; and each common key at the
// end of a line of 1 MB, of markup as minified pages have it and of "<"
// only, pressed again and again and, for letters, typed on as the user does.
// A keyword list in an expression reads the page's words near the caret
// as well. Each call is timed on its own, so that the median and the 99th
// percentile can be reported.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "bench/QuietHost.h"
#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "plugin/PluginExports.h"
#include "plugin/PluginObjects.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

namespace {

const char typicalLine[] =
    "  <tr><td class=\"name\">#qItems.name#</td><td><a href=\"item.cfm?id=#qItems.id#\">more</a></td></tr>";

// Whole cells and then text, so that the line ends outside any tag or expression.
std::string LongLine() {
    const std::string cell = "<td class=\"cell\">#qItems.name# and some words of text</td>";
    std::string line;
    while (line.size() + cell.size() <= 2000)
        line += cell;
    line.append(2000 - line.size(), 'x');
    return line;
}

// Whole cells up to 1 MB, then text.
std::string MegabyteLine() {
    const std::string cell =
        "<td class=\"cell\"><a href=\"item.cfm?id=#qItems.id#\">#qItems.name#</a> and some words</td>";
    std::string line;
    while (line.size() + cell.size() <= (1u << 20))
        line += cell;
    line.append((1u << 20) - line.size(), 'x');
    return line;
}

std::string MegabyteOfAngles() {
    return std::string(1u << 20, '<');
}

// A tag opened and then text: the tag to close after "</" on the next line
// is found by reading back over the whole line.
std::string OpenTagAndMegabyteOfText() {
    return "<div>" + std::string(1u << 20, 'x');
}

struct Setup {
    QuietHost host;
    ILexer *lexer = nullptr;

    Setup() {
        lexer = LexerColdFusion::LexerFactory();
        host.lexer = lexer;
        const LanguageConfig config = LoadLanguageConfig(DefaultLanguageConfigPath());
        for (int n = 0; n < LanguageData::keywordSetCount; ++n)
            lexer->WordListSet(n, config.keywordSets[n].c_str());
        setInfo(host.Data());
        LanguageData *context = LanguageData::Instance();
        const std::string path = std::string(BRINDLEWICK_BINARY_DIR) + "/data/Brindlewick.db3";
        sqlite3_open_v2(path.c_str(), &context->database, SQLITE_OPEN_READONLY, nullptr);
    }

    // The page with the caret's line last but one, styled as the editor
    // shows it; the caret stands at the end of that line, after `typed`.
    void Open(const std::string &line, const std::string &typed) {
        const std::string before = "<cfoutput query=\"qItems\">\n<table>\n";
        host.document.SetText(before + line + typed + "\n</table>\n</cfoutput>\n");
        LexWhole(*lexer, host.document);
        host.caret = static_cast<int>(before.size() + line.size() + typed.size());
    }
};

Setup &Shared() {
    static Setup setup;
    return setup;
}

void ArmMark(int position) {
    thePlugin.pendingTagOpen->position = position;
    thePlugin.pendingTagOpen->text = "<";
}

void ClearMark() {
    thePlugin.pendingTagOpen->position = 0;
    thePlugin.pendingTagOpen->text = "";
}

// Times each call of the handler; reports the median and the 99th
// percentile in microseconds and the allocations per call.
void TypeRepeatedly(benchmark::State &state, const std::string &line, const std::string &typed, int ch,
                    int markBack) {
    Setup &setup = Shared();
    setup.Open(line, typed);
    QuietHost &host = setup.host;
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = host.View();
    notification.nmhdr.code = SCN_CHARADDED;
    notification.ch = ch;

    std::vector<double> micros;
    micros.reserve(1 << 20);
    host.listsShown = 0;
    const size_t before = AllocationCount();
    for (auto _ : state) {
        if (markBack > 0)
            ArmMark(host.caret - markBack);
        const auto start = std::chrono::steady_clock::now();
        beNotified(&notification);
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const size_t allocations = AllocationCount() - before;
    ClearMark();

    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    const double calls = static_cast<double>(state.iterations());
    state.counters["allocations_per_char"] = static_cast<double>(allocations) / calls;
    state.counters["lists_per_char"] = host.listsShown / calls;
}

// One key pressed again and again at the end of a 1 MB line.
void BM_Key_MegabyteLine(benchmark::State &state, const std::string &line, const char *typed, int ch, int markBack) {
    TypeRepeatedly(state, line, typed, ch, markBack);
}

// Letters and spaces typed at the end of a 1 MB line: each goes into the
// document and the line is styled again before the next key, as the editor
// does on its next paint; only the handler is timed.
void BM_TypeText_MegabyteLine(benchmark::State &state) {
    Setup &setup = Shared();
    setup.Open(MegabyteLine(), " ");
    QuietHost &host = setup.host;
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = host.View();
    notification.nmhdr.code = SCN_CHARADDED;
    const std::string text = "some text ";
    const int lineStart = host.document.LineStart(host.document.LineFromPosition(host.caret));

    std::vector<double> micros;
    size_t typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const char ch = text[typed++ % text.size()];
        host.document.InsertText(host.caret, std::string(1, ch));
        ++host.caret;
        setup.lexer->Lex(lineStart, host.document.Length() - lineStart, host.document.StyleAt(lineStart - 1),
                         host.document.Interface());
        notification.ch = ch;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        beNotified(&notification);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // The first key of the line scans it whole; the figures are for the keys after it.
    std::sort(micros.begin() + (micros.empty() ? 0 : 1), micros.end());
    if (micros.size() > 1) {
        const size_t later = micros.size() - 1;
        state.counters["first_us"] = micros[0];
        state.counters["median_us"] = micros[1 + later / 2];
        state.counters["p99_us"] = micros[1 + std::min(later - 1, later * 99 / 100)];
    }
}

void BM_TypeLetter_TypicalLine(benchmark::State &state) {
    TypeRepeatedly(state, typicalLine, " e", 'e', 0);
}

void BM_TypeLetter_LongLine(benchmark::State &state) {
    TypeRepeatedly(state, LongLine(), " e", 'e', 0);
}

void BM_AttributeList_TypicalLine(benchmark::State &state) {
    TypeRepeatedly(state, typicalLine, "<cfquery ", ' ', 0);
}

void BM_AttributeList_LongLine(benchmark::State &state) {
    TypeRepeatedly(state, LongLine(), "<cfquery ", ' ', 0);
}

// The double quote after "=": the allowed values of an attribute, and an
// attribute that allows none (most of them).
void BM_ValueList_TypicalLine(benchmark::State &state) {
    TypeRepeatedly(state, typicalLine, "<cfquery dbtype=\"", '"', 0);
}

void BM_NoValueList_TypicalLine(benchmark::State &state) {
    TypeRepeatedly(state, typicalLine, "<cfinclude template=\"", '"', 0);
}

void BM_ClosingTag_TypicalLine(benchmark::State &state) {
    TypeRepeatedly(state, typicalLine, "</", '/', 1);
}

void BM_ClosingTag_LongLine(benchmark::State &state) {
    TypeRepeatedly(state, LongLine(), "</", '/', 1);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Key_MegabyteLine, letter, MegabyteLine(), " e", 'e', 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, space_in_cfquery, MegabyteLine(), "<cfquery ", ' ', 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, tag_open, MegabyteLine(), " <", '<', 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, closing_tag, MegabyteLine(), "</", '/', 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, quote, MegabyteLine(), "<cfset a = \"", '"', 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, call_tip, MegabyteLine(), "<cfset a = len(", '(', 0)
    ->Unit(benchmark::kMicrosecond);
// A keyword list inside "#...#", which carries the page's words from around the caret.
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, script_keywords, MegabyteLine(), " #uca", 'a', 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, letter_after_angles, MegabyteOfAngles(), " e", 'e', 0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, closing_tag_after_angles, MegabyteOfAngles(), "</", '/', 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, closing_tag_below, OpenTagAndMegabyteOfText(), "\n</", '/', 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Key_MegabyteLine, closing_tag_below_markup, "<div>" + MegabyteLine(), "\n</", '/', 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeText_MegabyteLine)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeLetter_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeLetter_LongLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttributeList_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttributeList_LongLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueList_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoValueList_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosingTag_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosingTag_LongLine)->Unit(benchmark::kMicrosecond);
