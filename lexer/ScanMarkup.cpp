// The styling engine's entry, its setup, the walk over the characters and the
// work done at each line end. The steps for comments, strings, keywords and
// tags live in MarkupComments.cpp, MarkupStrings.cpp, MarkupKeywords.cpp and
// TagHandling.cpp; within one character they run in the order of Run().
#include "lexer/ScanMarkup.h"

#include <climits>

#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/LineState.h"
#include "lexer/MarkupWalk.h"
#include "lexer/ScriptComponent.h"
#include "plugin/PluginContext.h"

namespace {

// Created in the order in which keywords are tried and released with the
// run. They live in the run's own frame: the assistant scans the caret's line
// for every typed character, which should cost no allocation.
struct OwnedMatchers {
    QueryMatcher query;
    CfScriptMatcher cfScript;
    ScriptMatcher script;
    StyleMatcher styleSheet;

    explicit OwnedMatchers(const PluginContext &context) {
        query.words = context.wordLists[6];
        cfScript.words = context.wordLists[2];
        script.words = context.wordLists[5];
        styleSheet.words = context.wordLists[7];
    }

    RegionMatchers View() { return {&query, &cfScript, &script, &styleSheet}; }
};

// The fold level the previous run left on the start line, and what the line
// before it stored. The comment depth counts only when the run starts inside
// a ColdFusion comment. The first line of a script component has no line
// before it to store the cfscript region, so the document's text decides.
CarriedState LoadPreviousLine(ScanState &scan, unsigned int start, int initStyle, LexAccessor &accessor,
                              const RegionMatchers &matchers, bool scriptComponent) {
    const int line = accessor.GetLine(static_cast<int>(start));
    CarriedState carried;
    carried.levelPrev = line == 0 ? SC_FOLDLEVELBASE : accessor.LevelAt(line) & SC_FOLDLEVELNUMBERMASK;

    const int prev = line == 0 ? 0 : accessor.GetLineState(line - 1);
    carried.cfCommentDepth = (initStyle & StyleMask) == CfComment ? LineState::CfCommentDepth(prev) : 0;
    scan.inExpressionTag = LineState::ExpressionTag(prev);
    carried.cfoutputDepth = LineState::CfoutputDepth(prev);
    carried.resumeStyle = OwnStyleOrDefault(LineState::ResumeStyle(prev));
    matchers.query->LoadFrom(prev);
    matchers.cfScript->LoadFrom(prev);
    matchers.script->LoadFrom(prev);
    matchers.styleSheet->LoadFrom(prev);
    if (line == 0 && scriptComponent)
        matchers.cfScript->active = 1;
    return carried;
}

// Whether the run begins on the first line of a script component. A styling
// run that starts later but where the answer may have changed (an edit in a
// declaration spread over lines) restarts from the document's start: the
// lines before it were styled on the earlier answer.
bool RunBeginsInScriptComponent(unsigned int &start, int &length, int &initStyle, LexAccessor &accessor,
                                bool applyStyles) {
    const bool firstLine = accessor.GetLine(static_cast<int>(start)) == 0;
    if (!firstLine && (!applyStyles || length <= 0 || start > scriptComponentLookLimit))
        return false;
    const ScriptComponentHead head = ReadScriptComponentHead(accessor);
    if (firstLine)
        return head.component;
    if (static_cast<unsigned int>(head.furthestRead) < start)
        return false;
    const int before = static_cast<int>(start);
    length = length > INT_MAX - before ? INT_MAX : length + before;
    start = 0;
    initStyle = Default;
    return head.component;
}

}  // namespace

ScanState &ScanMarkup(ScanState &scan, unsigned int start, int length, int initStyle, LexAccessor &accessor,
                      bool applyStyles, bool scriptComponents) {
    scan = ScanState();
    PluginContext *context = PluginContext::Instance();
    context->styledBufferId = context->host.GetCurrentBufferId();
    OwnedMatchers matchers(*context);
    const bool scriptComponent =
        scriptComponents && RunBeginsInScriptComponent(start, length, initStyle, accessor, applyStyles);
    const CarriedState carried = LoadPreviousLine(scan, start, initStyle, accessor, matchers.View(), scriptComponent);
    MarkupWalk walk(scan, start, length, initStyle, accessor, applyStyles, matchers.View(), carried);
    walk.Run();
    return scan;
}

// A negative length is taken as an empty range, so the walk always ends.
MarkupWalk::MarkupWalk(ScanState &scan, unsigned int start, int length, int initStyle, LexAccessor &accessor,
                       bool applyStyles, const RegionMatchers &matchers, const CarriedState &carried)
    : scan(scan),
      accessor(accessor),
      applyStyles(applyStyles),
      rangeEnd(start + static_cast<unsigned int>(length > 0 ? length : 0)),
      query(*matchers.query),
      cfScript(*matchers.cfScript),
      script(*matchers.script),
      styleSheet(*matchers.styleSheet),
      htmlTagNames(*PluginContext::Instance()->wordLists[0]),
      cfTagNames(*PluginContext::Instance()->wordLists[1]),
      database(PluginContext::Instance()->database),
      levelPrev(carried.levelPrev),
      levelCurrent(carried.levelPrev),
      cfCommentDepth(carried.cfCommentDepth),
      cfoutputDepth(carried.cfoutputDepth),
      resumeStyle(carried.resumeStyle),
      sc(start, length > 0 ? length : 0, initStyle, accessor, StyleMask) {}

void MarkupWalk::Run() {
    while (InRange()) {
        ApplyPendingStyle();
        if (applyStyles && sc.atLineEnd) {
            EndLine();
            lineEndDoneAt = sc.currentPos;
        }
        if (StartsNothing()) {
            Advance();
            continue;
        }
        OpenCfComment();
        CloseCfComment();
        // Inside a ColdFusion comment nothing else is recognised.
        if (Style() == CfComment) {
            Advance();
            continue;
        }
        OpenHtmlComment();
        CloseHtmlComment();
        SkipCdata();
        OpenBlockComment();
        if (CloseBlockComment()) {
            Advance();
            continue;
        }
        HashSign();
        Braces();
        if (!SingleQuote())
            DoubleQuote();
        Keywords();
        TagStart();
        if (AttributeCheck())
            TagEnd();
        Advance();
    }
    if (applyStyles)
        sc.Complete();
}

// Names are measured in bytes, but a character of a double-byte code page
// spans two: the cursor moves on to the character that holds the byte that
// many places on, which is the same count of moves in any other text.
void MarkupWalk::ForwardOverBytes(int bytes) {
    const int target = sc.currentPos + bytes;
    while (sc.currentPos + (sc.ch >= 0x100 ? 2 : 1) <= target) {
        const int before = sc.currentPos;
        sc.Forward();
        if (sc.currentPos == before)
            break;  // past the end of the range
    }
}

// Forward 1. A step that jumps over a marker or a name may stop on the very
// character that ends the line ("-->" or "<cfif" at the end of a line); the
// line is finished there, or its fold level and state would never be written.
// A jump that stops at the end of the range has not reached a line end: that
// line is finished only when the document ends there too, and otherwise by
// the run that goes on from its start.
void MarkupWalk::Advance() {
    if (applyStyles && sc.atLineEnd && sc.currentPos != lineEndDoneAt &&
        (InRange() || sc.currentPos >= accessor.Length()))
        EndLine();
    sc.Forward();
}

// Every step below the line end begins with a test of the character: one of
// "<-/*#{}'\"> ", or a word character while keywords may be styled. Any
// other character starts nothing, and most characters of a page are such.
bool MarkupWalk::StartsNothing() const {
    switch (sc.ch) {
    case '<': case '-': case '/': case '*': case '#': case '{': case '}': case '\'': case '"': case '>': case ' ':
        return false;
    default:
        return !IsWordChar(sc.ch) || !KeywordGateOpen();
    }
}

bool MarkupWalk::InRange() const {
    return static_cast<unsigned int>(sc.currentPos) < rangeEnd;
}

bool MarkupWalk::AnyRegionOpen() const {
    return query.active || cfScript.active || script.active || styleSheet.active;
}

// Scan-only runs keep the cursor's style at initStyle for the whole walk.
void MarkupWalk::SetState(int style) {
    if (applyStyles)
        sc.SetState(style);
}

// A later assignment within the same character replaces an earlier one.
void MarkupWalk::SetPendingStyle(int style) {
    pendingSet = true;
    pendingStyle = style;
}

// Pending style
void MarkupWalk::ApplyPendingStyle() {
    if (applyStyles && pendingSet) {
        sc.SetState(pendingStyle);
        pendingSet = false;
    }
}

// Line end: the fold level of the finished line, and the LineState a later
// run resumes from. A line that ends inside a ColdFusion comment also records
// its comment depth and the style to return to after the comment.
void MarkupWalk::EndLine() {
    const int line = CursorLine();
    int level = levelPrev;
    if (levelCurrent > levelPrev)
        level += SC_FOLDLEVELHEADERFLAG;
    accessor.SetLevel(line, level);
    accessor.SetLevel(line + 1, levelCurrent);
    levelPrev = levelCurrent;

    int word = accessor.GetLineState(line);
    word = LineState::WithCfoutputDepth(word, cfoutputDepth);
    if (Style() == CfComment) {
        word = LineState::WithCfCommentDepth(word, cfCommentDepth);
        if (resumeStyle == Default || resumeStyle == CfComment)
            resumeStyle = OwnStyleOrDefault(LineState::ResumeStyle(line > 0 ? accessor.GetLineState(line - 1) : 0));
        word = LineState::WithResumeStyle(word, resumeStyle);
    } else {
        // A "//" comment, or "<!--" inside a script block, ends with its line.
        if (Style() == Comment && (cfScript.active || script.active))
            sc.SetState(Default);
        resumeStyle = Style();
        word = LineState::WithResumeStyle(word, resumeStyle);
    }
    // The regions and the expression tag stay as they are inside a comment,
    // and a run resuming after a comment line needs them as much as any other.
    query.StoreInto(word);
    cfScript.StoreInto(word);
    script.StoreInto(word);
    styleSheet.StoreInto(word);
    word = LineState::WithExpressionTag(word, scan.inExpressionTag);
    accessor.SetLineState(line, word);
}
