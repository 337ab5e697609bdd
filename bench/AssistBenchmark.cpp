// The editing assistant's cost per typed character, with the shipped keyword
// sets and reference database: a letter in text (the most common key, which
// scans the caret's line and offers nothing), a space inside an opening
// cfquery tag (a database list) and "</" (a closing-tag proposal), on a
// typical line and on a line of 2,000 characters. Each call is timed on its
// own, so that the median and the 99th percentile can be reported.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "plugin/PluginExports.h"
#include "plugin/PluginObjects.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LanguageConfig.h"
#include "tests/support/MemoryDocument.h"

namespace {

// A host that answers the editor messages from a document and records
// nothing, so that the host itself costs next to nothing and allocates nothing.
class QuietHost {
public:
    MemoryDocument document;
    int caret = 0;
    int bufferId = 1;
    int listsShown = 0;
    // The view's document's lexer, which the assistant asks for the document.
    ILexer *lexer = nullptr;

    QuietHost() : hostWindow{&Procedure, this, true}, view{&Procedure, this, false} {}

    NppData Data() { return NppData{&hostWindow, &view, &view}; }
    HWND View() { return &view; }

private:
    struct WindowObject {
        WNDPROC procedure;
        QuietHost *owner;
        bool isHost;
    };

    static LRESULT Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
        WindowObject *window = static_cast<WindowObject *>(handle);
        return window->isHost ? window->owner->AnswerHost(message, lParam)
                              : window->owner->AnswerView(message, wParam, lParam);
    }

    LRESULT AnswerHost(UINT message, LPARAM lParam) {
        if (message == NPPM_GETCURRENTSCINTILLA && lParam)
            *reinterpret_cast<int *>(lParam) = 0;
        return message == NPPM_GETCURRENTBUFFERID ? bufferId : 0;
    }

    LRESULT AnswerView(UINT message, WPARAM wParam, LPARAM lParam) {
        const int value = static_cast<int>(wParam);
        switch (message) {
        case SCI_GETCHARAT:
            return value >= 0 && value < document.Length() ? document.Text()[value] : 0;
        case SCI_GETCURRENTPOS: return caret;
        case SCI_GETSTYLEAT: return static_cast<unsigned char>(document.StyleAt(value));
        case SCI_GETLINESTATE: return document.GetLineState(value);
        case SCI_LINEFROMPOSITION: return document.LineFromPosition(value);
        case SCI_POSITIONFROMLINE: return value < 0 ? 0 : document.LineStart(value);
        case SCI_GETFOLDPARENT: return FoldParent(document, value);
        case SCI_WORDSTARTPOSITION: return WordStartPosition(document, value, lParam != 0);
        case SCI_AUTOCSHOW: ++listsShown; return 0;
        case SCI_PRIVATELEXERCALL:
            return lexer ? reinterpret_cast<LRESULT>(lexer->PrivateCall(value, reinterpret_cast<void *>(lParam))) : 0;
        default: return 0;  // no list is ever open: each call does the whole analysis
        }
    }

    WindowObject hostWindow;
    WindowObject view;
};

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

void BM_ClosingTag_TypicalLine(benchmark::State &state) {
    TypeRepeatedly(state, typicalLine, "</", '/', 1);
}

void BM_ClosingTag_LongLine(benchmark::State &state) {
    TypeRepeatedly(state, LongLine(), "</", '/', 1);
}

}  // namespace

BENCHMARK(BM_TypeLetter_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeLetter_LongLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttributeList_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttributeList_LongLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosingTag_TypicalLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosingTag_LongLine)->Unit(benchmark::kMicrosecond);
