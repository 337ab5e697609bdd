// What the editing assistant learns about the caret once per typed
// character; every offer and the call tip read it and nothing else.
#pragma once

#include "lexer/ScanState.h"
#include "platform/EditorView.h"
#include "platform/ILexer.h"

struct AssistState;
class MemberTipChoices;
class ShownList;

struct CaretContext {
    explicit CaretContext(AssistState &state) : assist(state) {}

    AssistState &assist;        // what the assistant keeps between notifications
    EditorView view;            // the editing view that has the focus
    int caretPos = 0;           // just after the typed character
    int caretLine = 0;
    int lineStart = 0;
    int column = 0;             // caretPos - lineStart, in bytes
    int wordStart = 0;          // start of the word ending at the caret (editor's word characters)
    int typedLength = 0;        // caretPos - wordStart
    int styleAfterCaret = 0;    // stored style of the character after the caret
    int placeStyle = 0;         // the caret's place, as the style the lexer carries on with there
    int inQueryRegion = 0;      // region bits of the line before the caret's line
    int inCfScriptRegion = 0;
    ScanState lineScan;         // scan-only run from lineStart up to the caret
    ShownList *shownList = nullptr;  // where a list shown is remembered; none when null
    MemberTipChoices *memberTips = nullptr;  // where a member tip's other forms are kept; none when null
    IDocument *document = nullptr;   // the view's document, as its lexer last styled it
};
