// The caret line's checkpoint against the plain walk: a page is built from
// pieces the input picks, styled, and then edited step by step as the input
// says: typing that is styled again, and changes the plug-in is never told
// of (bytes changed or removed before the checkpoint, stored styles and the
// previous line's state changed, keyword sets replaced, another code page).
// After every step the caret's line is scanned to the caret from the
// checkpoint and from the line's start; any difference in the scan's state
// is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assist/LineScanCheckpoint.h"
#include "lexer/LanguageData.h"
#include "lexer/LexerColdFusion.h"
#include "lexer/ScanMarkup.h"
#include "platform/LexAccessor.h"
#include "tests/fuzz/FuzzChoices.h"
#include "tests/support/MarkupPieces.h"
#include "tests/support/MemoryDocument.h"
#include "tests/support/ScanStateDifference.h"

namespace {


std::string Piece(FuzzChoices &choices) {
    const uint32_t count = static_cast<uint32_t>(markupPieceCount);
    const uint32_t choice = choices.Below(count + 3);
    if (choice == count)  // a word, up to past the longest name a scan keeps
        return std::string(1 + choices.Below(3000), "kx_."[choices.Below(4)]);
    if (choice == count + 1)
        return std::string(1, static_cast<char>(choices.Byte()));
    if (choice == count + 2)
        return "component {";
    return markupPieces[choice];
}

const char *const keywordSets[] = {
    "div p a script style td br", "cfquery cfscript cfoutput cfset cfif cfloop cfinclude cfdump",
    "var if else function return", "", "", "function var if", "select from where", "color margin", "",
};

ILexer &Lexer() {
    static ILexer *lexer = LexerColdFusion::LexerFactory();
    return *lexer;
}

void SetKeywords(bool present) {
    for (int set = 0; set < LanguageData::keywordSetCount; ++set)
        Lexer().WordListSet(set, present ? keywordSets[set] : "");
}

// What the editor does after an edit: style again from the line's start.
void StyleFromLine(MemoryDocument &document, int line) {
    const int start = document.LineStart(line);
    const int initStyle = start > 0 ? static_cast<unsigned char>(document.StyleAt(start - 1)) : 0;
    Lexer().Lex(static_cast<unsigned int>(start), document.Length() - start, initStyle, document.Interface());
}

void Compare(LineScanCheckpoint &checkpoint, MemoryDocument &document, int caret, int step) {
    const int line = document.LineFromPosition(caret);
    const int start = document.LineStart(line);
    const int initStyle = static_cast<unsigned char>(document.StyleAt(start));
    const ScanInputs inputs = PluginRunInputs();
    LexAccessor fromCheckpoint(document.Interface());
    ScanState checkpointed;
    checkpoint.Scan(checkpointed, inputs, static_cast<unsigned int>(start), caret - start, initStyle, fromCheckpoint);
    LexAccessor fromStart(document.Interface());
    ScanState whole;
    ScanMarkup(whole, inputs, static_cast<unsigned int>(start), caret - start, initStyle, fromStart, false);
    const std::string difference = ScanStateDifference(checkpointed, whole);
    if (!difference.empty()) {
        std::fprintf(stderr, "step %d, caret %d of line %d: %s differs (%s from the checkpoint)\n", step, caret,
            line, difference.c_str(), checkpoint.Resumed() ? "went on" : "did not go on");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzChoices choices(data, size);
    const bool doubleByte = choices.Byte() & 1;
    SetKeywords(true);
    // Lines longer than the checkpoint's margins most of the time, or it
    // would never be used.
    std::string text;
    for (uint32_t n = choices.Below(3); n > 0; --n) {
        for (uint32_t k = choices.Below(6); k > 0; --k)
            text += Piece(choices);
        text += choices.Byte() & 1 ? "\n" : "\r\n";
    }
    const size_t length = text.size() + (choices.Byte() & 3 ? 2500 + choices.Below(9000) : choices.Below(3000));
    while (text.size() < length)
        text += Piece(choices);
    const int lineEnd = static_cast<int>(text.size());
    text += "\nafter\n";
    MemoryDocument document(text, doubleByte ? 932 : 0);
    document.SetLeadBytes(0x81, 0x9F);
    document.AddLeadBytes(0xE0, 0xFC);
    StyleFromLine(document, 0);
    LineScanCheckpoint checkpoint;
    int caret = lineEnd;

    for (int step = 0; step < 48; ++step) {
        const int length = document.Length();
        const int line = document.LineFromPosition(caret);
        const int point = checkpoint.Position();
        switch (choices.Byte() % 10) {
        case 0:
        case 1: {  // typing at the caret, styled again
            const std::string typed = Piece(choices);
            document.InsertText(caret, typed);
            caret += static_cast<int>(typed.size());
            StyleFromLine(document, line);
            break;
        }
        case 2:  // the caret moves back, or anywhere
            if (choices.Byte() & 7) {
                const int back = static_cast<int>(choices.Below(3000));
                caret = caret > back ? caret - back : 0;
            } else
                caret = static_cast<int>(choices.Below(static_cast<uint32_t>(length + 1)));
            break;
        case 3:  // the caret moves to just after the checkpoint
            if (point >= 0 && point <= length)
                caret = point + static_cast<int>(choices.Below(static_cast<uint32_t>(length - point + 1)));
            break;
        case 4:  // a byte before the caret changes, not styled again
            if (caret > 0) {
                const int at = static_cast<int>(choices.Below(static_cast<uint32_t>(caret)));
                document.DeleteText(at, 1);
                document.InsertText(at, std::string(1, static_cast<char>(choices.Byte())));
            }
            break;
        case 5: {  // text before the caret inserted or removed, not styled again
            const int at = static_cast<int>(choices.Below(static_cast<uint32_t>(caret + 1)));
            if (choices.Byte() & 1) {
                const std::string piece = Piece(choices);
                document.InsertText(at, piece);
                caret += static_cast<int>(piece.size());
            } else {
                const int removed = static_cast<int>(choices.Below(static_cast<uint32_t>(caret - at + 1)));
                document.DeleteText(at, removed);
                caret -= removed;
            }
            break;
        }
        case 6: {  // a stored style changes under the text, most often at a ">", whose style the walk reads
            const int at = caret > 0 ? static_cast<int>(choices.Below(static_cast<uint32_t>(caret))) : -1;
            const size_t greater = at >= 0 && (choices.Byte() & 3) ? document.Text().rfind('>', static_cast<size_t>(at))
                                                                 : std::string::npos;
            if (greater != std::string::npos) {
                document.Interface()->StartStyling(static_cast<int>(greater), 31);
                document.Interface()->SetStyleFor(1, static_cast<char>(choices.Byte() % 32));
            } else if (at >= 0) {
                document.Interface()->StartStyling(at, 31);
                document.Interface()->SetStyleFor(1, static_cast<char>(choices.Byte() % 32));
            }
            break;
        }
        case 7:  // the previous line's state changes, as an edit there would leave it
            if (line > 0)
                document.Interface()->SetLineState(line - 1, document.GetLineState(line - 1) ^
                                                                 static_cast<int>(1u << (choices.Byte() % 32)));
            break;
        case 8:  // the keyword sets change
            SetKeywords(choices.Byte() & 1);
            break;
        default:  // the same bytes in the other code page
            document.SetCodePage(document.CodePage() ? 0 : 932);
            break;
        }
        if (caret > document.Length())
            caret = document.Length();
        Compare(checkpoint, document, caret, step);
    }
    return 0;
}
