// The styling engine's entry, its setup, the walk over the characters and the
// work done at each line end. The steps for comments, strings, keywords and
// tags live in MarkupComments.cpp, MarkupStrings.cpp, MarkupKeywords.cpp and
// TagHandling.cpp; within one character they run in the order of AllSteps().
#include "lexer/ScanMarkup.h"

#include <climits>
#include <vector>

#include "lexer/CharacterClasses.h"
#include "lexer/LexStyle.h"
#include "lexer/LineState.h"
#include "lexer/MarkupWalk.h"
#include "lexer/PlainBytes.h"
#include "lexer/ScriptComponent.h"
#include "lexer/StepStarts.h"

namespace {

// Created in the order in which keywords are tried and released with the
// run. They live in the run's own frame: the assistant scans the caret's line
// for every typed character, which should cost no allocation.
struct OwnedMatchers {
    QueryMatcher query;
    CfScriptMatcher cfScript;
    ScriptMatcher script;
    StyleMatcher styleSheet;

    explicit OwnedMatchers(const ScanInputs &inputs) {
        query.words = inputs.queryWords;
        cfScript.words = inputs.cfScriptWords;
        script.words = inputs.scriptWords;
        styleSheet.words = inputs.styleSheetWords;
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

ScanState &ScanMarkup(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length, int initStyle,
                      LexAccessor &accessor, bool applyStyles, bool scriptComponents) {
    scan = ScanState();
    OwnedMatchers matchers(inputs);
    const bool scriptComponent =
        scriptComponents && RunBeginsInScriptComponent(start, length, initStyle, accessor, applyStyles);
    const CarriedState carried = LoadPreviousLine(scan, start, initStyle, accessor, matchers.View(), scriptComponent);
    MarkupWalk walk(scan, inputs, start, length, initStyle, accessor, applyStyles, matchers.View(), carried);
    walk.Run();
    return scan;
}

bool ScanPoint::Setup::operator==(const Setup &other) const {
    for (int n = 0; n < 4; ++n) {
        if (regions[n] != other.regions[n])
            return false;
    }
    return start == other.start && initStyle == other.initStyle && levelPrev == other.levelPrev &&
           cfCommentDepth == other.cfCommentDepth && cfoutputDepth == other.cfoutputDepth &&
           resumeStyle == other.resumeStyle && inExpressionTag == other.inExpressionTag;
}

// The setup is ScanMarkup's. The point's position must lie in the range;
// the walk reads the accessor's window afresh from there.
ScanState &ScanMarkupResuming(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length,
                              int initStyle, LexAccessor &accessor, ScanResume &resume) {
    scan = ScanState();
    OwnedMatchers matchers(inputs);
    const bool scriptComponent = RunBeginsInScriptComponent(start, length, initStyle, accessor, false);
    const CarriedState carried = LoadPreviousLine(scan, start, initStyle, accessor, matchers.View(), scriptComponent);
    MarkupWalk walk(scan, inputs, start, length, initStyle, accessor, false, matchers.View(), carried);
    const ScanPoint::Setup setup = walk.Setup(start);
    const long long end = static_cast<long long>(start) + (length > 0 ? length : 0);
    resume.resumed = resume.from && resume.from->position >= static_cast<long long>(start) &&
                     resume.from->position < end && resume.from->setup == setup;
    if (resume.resumed)
        walk.Restore(*resume.from);
    if (resume.saved) {
        resume.saved->position = -1;
        if (resume.pauseAt >= 0 && resume.pauseAt < end) {
            walk.NoteStyleReads(resume.styleReads);
            walk.Walk(static_cast<unsigned int>(resume.pauseAt));
            walk.NoteStyleReads(nullptr);
            if (walk.Position() >= resume.pauseAt && walk.Position() < end) {
                walk.Save(*resume.saved);
                resume.saved->setup = setup;
            }
        }
    }
    walk.Run();
    return scan;
}

// A negative length is taken as an empty range, so the walk always ends.
MarkupWalk::MarkupWalk(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length, int initStyle,
                       LexAccessor &accessor, bool applyStyles, const RegionMatchers &matchers,
                       const CarriedState &carried)
    : scan(scan),
      accessor(accessor),
      applyStyles(applyStyles),
      rangeEnd(start + static_cast<unsigned int>(length > 0 ? length : 0)),
      stopAt(rangeEnd),
      query(*matchers.query),
      cfScript(*matchers.cfScript),
      script(*matchers.script),
      styleSheet(*matchers.styleSheet),
      htmlTagNames(*inputs.htmlTagNames),
      cfTagNames(*inputs.cfTagNames),
      database(inputs.database),
      levelPrev(carried.levelPrev),
      levelCurrent(carried.levelPrev),
      cfCommentDepth(carried.cfCommentDepth),
      cfoutputDepth(carried.cfoutputDepth),
      resumeStyle(carried.resumeStyle),
      sc(start, length > 0 ? length : 0, initStyle, accessor, StyleMask) {
    tagNameFacts = inputs.tagNames ? inputs.tagNames : &ownTagNames.emplace();
    tagNameFacts->Follow(cfTagNames, htmlTagNames);
    const long long documentEnd = static_cast<long long>(accessor.Length()) - 1;
    plainLimit = static_cast<int>(rangeEnd < documentEnd ? rangeEnd : documentEnd);
    alwaysStops = startsAlways | endsLine | (accessor.HasLeadBytes() ? highByte : 0);
    UpdateGates();
}

// Each character runs the steps its kinds (StepStarts.h) may start: a word
// character only the keywords, a space only the attribute check, any other
// character that starts a step all of them, in their order. The steps of
// one kind test for characters of no other kind, and those of a word or a
// space leave the cursor on a character that no later step acts on.
void MarkupWalk::Run() {
    Walk(rangeEnd);
    // A last line without a line end has no line after it to take the level.
    if (nextLevelLine >= 0 && nextLevelLine <= accessor.GetLine(accessor.Length()))
        accessor.SetLevel(nextLevelLine, levelPrev);
    if (applyStyles)
        sc.Complete();
}

// Advance, and on over the plain text the next character starts, as the
// walk's turn there would do (PassPlainText): most steps are followed by
// plain text, and this leaves out that turn. Its first act, the pending
// style, which colours up to this cursor, is done here already, before the
// gates are asked; where the walk would not take that turn (a pause, the
// range's end) nothing is done before the move. True when plain text was
// passed (ForwardOverPlainText).
inline bool MarkupWalk::AdvanceOverPlainText(unsigned char &stops) {
    stops = 0;  // the step may have changed what the gates ask about
    FinishLineAtCursor();
    return ForwardOverPlainText(stops);
}

// AdvanceOverPlainText from a character whose line, if it ends there, is
// finished already (the walk has just done so at a line break). The stops
// are the walk's (Walk), asked here when they are not known. True when it
// passed plain text onto a character that stops it, a single byte before
// plainLimit, with no style pending.
inline bool MarkupWalk::ForwardOverPlainText(unsigned char &stops) {
    const int next = sc.currentPos + 1;
    // Mostly the next character's kinds alone tell that it stops plain text.
    if ((StepStartsOf(sc.chNext) & alwaysStops) != 0 || sc.ch >= 0x100 ||
        static_cast<unsigned int>(next) >= stopAt) {
        sc.Forward();
        return false;
    }
    if (pendingSet) {
        sc.SetStateAfterCursor(pendingStyle);
        pendingSet = false;
        stops = 0;
    }
    // The turn there passes plain text when the character starts no step
    // and ends no line, which before plainLimit only its byte decides.
    if (next < plainLimit) {
        if (stops == 0)
            stops = PlainTextStops();
        if (PassPlainTextInWindow(next, stops))
            return true;
    }
    sc.Forward();
    return false;
}

// From a single-byte character, on over the plain text from next, the place
// after it, when that run is not empty, ends before plainLimit and inside the
// accessor's window with the byte after its end, so that the cursor takes
// all three bytes it needs from it; else false, and the cursor stays.
inline bool MarkupWalk::PassPlainTextInWindow(int next, unsigned char stops) {
    int available = 0;
    const char *bytes = accessor.BufferFrom(next, available);
    // The run ends at the window's last byte or at plainLimit, whichever
    // comes first; a window that holds nothing ends before next.
    const int windowLast = accessor.WindowEnd() - 1;
    const int count = (windowLast < plainLimit ? windowLast : plainLimit) - next;
    if (count <= 0 || StopsPlainText(bytes[0], stops))
        return false;
    // The first byte is known to be plain: the count goes on from the second.
    const int skipped = 1 + CountPlainBytes(bytes + 1, count - 1, stops);
    if (skipped == count)
        return false;
    sc.SkipToRead(next + skipped, bytes[skipped], bytes[skipped + 1]);
    return true;
}

// PassPlainText, of which a run that stops at once ("a.b", "f(x)") is the
// single move, and one that ends inside the window mostly follows: both are
// taken here without the call.
inline void MarkupWalk::PassPlainTextInline(unsigned char stops) {
    if (!sc.atLineEnd && (StepStartsOf(sc.chNext) & stops) != 0)
        sc.Forward();
    else if (sc.atLineEnd || sc.ch >= 0x100 || !PassPlainTextInWindow(sc.currentPos + 1, stops))
        PassPlainText(stops);
}

// The steps the cursor's character starts, from a character that ends no
// line, before the walk's end, with no pending style. True when the cursor
// was then moved on over plain text to a character that stops it, single
// byte and before plainLimit, with nothing pending again.
inline bool MarkupWalk::StepsAtCursor(unsigned char &stops) {
    const unsigned char kinds = StepStartsOf(sc.ch);
    if (kinds & startsAlways) {
        MarkupSteps();
    } else {
        if (stops == 0)
            stops = PlainTextStops();
        if (kinds & stops & startsWord) {
            // Inside a ColdFusion comment nothing else is recognised.
            if (Style() != CfComment && WordAtCursor()) {
                // After a word no region lists, the gates answer as they
                // did, and plain text mostly follows: the turn there is
                // taken at once.
                if (!pendingSet && !sc.atLineEnd && (StepStartsOf(sc.ch) & stops) == 0 &&
                    static_cast<unsigned int>(sc.currentPos) < stopAt)
                    PassPlainTextInline(stops);
                return false;
            }
        } else if (kinds & stops & startsAttribute) {
            AttributeAtCursor();
        } else {
            PassPlainTextInline(stops);
            return false;
        }
    }
    return AdvanceOverPlainText(stops);
}

// A pause stops plain text and long words where it lies, as their
// character-by-character walk would stand there: nothing else differs from
// a walk that goes straight on.
void MarkupWalk::Walk(unsigned int until) {
    stopAt = until < rangeEnd ? until : rangeEnd;
    const int wholePlainLimit = plainLimit;
    if (static_cast<long long>(stopAt) < plainLimit)
        plainLimit = static_cast<int>(stopAt);
    // What stops plain text (PlainTextStops), kept from where the gates were
    // asked while nothing they depend on changes: plain text changes none
    // of it, a step, a pending style or a line end may. 0 until asked, as
    // every answer holds startsAlways.
    unsigned char stops = 0;
    while (static_cast<unsigned int>(sc.currentPos) < stopAt) {
        if (pendingSet) {
            ApplyPendingStyle();
            stops = 0;
        }
        if (sc.atLineEnd) {
            // Of what the gates ask, a line end may change the style alone.
            if (applyStyles && EndLine())
                stops = 0;
            // A line break starts no step: straight on to the next line.
            if (StepStartsOf(sc.ch) == endsLine) {
                ForwardOverPlainText(stops);
                continue;
            }
        }
        // A step mostly ends in plain text, passed over up to a character of
        // the same line before the walk's end, with nothing pending: the
        // steps of that character follow at once, without the tests above.
        while (StepsAtCursor(stops) && !sc.atLineEnd) {
        }
    }
    plainLimit = wholePlainLimit;
    stopAt = rangeEnd;
}

ScanPoint::Setup MarkupWalk::Setup(unsigned int start) const {
    ScanPoint::Setup setup;
    setup.start = static_cast<int>(start);
    setup.initStyle = sc.state;
    setup.levelPrev = levelPrev;
    setup.cfCommentDepth = cfCommentDepth;
    setup.cfoutputDepth = cfoutputDepth;
    setup.resumeStyle = resumeStyle;
    setup.regions[0] = query.active;
    setup.regions[1] = cfScript.active;
    setup.regions[2] = script.active;
    setup.regions[3] = styleSheet.active;
    setup.inExpressionTag = scan.inExpressionTag;
    return setup;
}

void MarkupWalk::Save(ScanPoint &point) const {
    point.position = sc.currentPos;
    point.scan = scan;
    point.atLineEnd = sc.atLineEnd;
    point.state = sc.state;
    point.ch = sc.ch;
    point.chNext = sc.chNext;
    point.levelPrev = levelPrev;
    point.levelCurrent = levelCurrent;
    point.cfCommentDepth = cfCommentDepth;
    point.cfoutputDepth = cfoutputDepth;
    point.resumeStyle = resumeStyle;
    point.lineEndDoneAt = lineEndDoneAt;
    point.nextLevelLine = nextLevelLine;
    point.pendingSet = pendingSet;
    point.pendingStyle = pendingStyle;
    point.regions[0] = query.active;
    point.regions[1] = cfScript.active;
    point.regions[2] = script.active;
    point.regions[3] = styleSheet.active;
}

void MarkupWalk::Restore(const ScanPoint &point) {
    sc.currentPos = point.position;
    scan = point.scan;
    sc.atLineEnd = point.atLineEnd;
    sc.state = point.state;
    sc.ch = point.ch;
    sc.chNext = point.chNext;
    levelPrev = point.levelPrev;
    levelCurrent = point.levelCurrent;
    cfCommentDepth = point.cfCommentDepth;
    cfoutputDepth = point.cfoutputDepth;
    resumeStyle = point.resumeStyle;
    lineEndDoneAt = point.lineEndDoneAt;
    nextLevelLine = point.nextLevelLine;
    pendingSet = point.pendingSet && applyStyles;
    pendingStyle = point.pendingStyle;
    query.active = point.regions[0];
    cfScript.active = point.regions[1];
    script.active = point.regions[2];
    styleSheet.active = point.regions[3];
    UpdateGates();
    ForgetCursorLine();
    RecallTagRoles();
}

// The steps a character of the "always" kind may start, in their order.
// Only "<!" and "--" start steps that move the cursor on to a character a
// later step acts on (the "-" or ">" of a comment marker), so they run the
// whole chain; inside a ColdFusion comment they are all that is recognised
// (its own markers, which nest and close it). Any other "<" can only start
// a tag, after which the cursor may stand on the ">" right after an
// expression tag's name; any other "-" starts nothing. Every other such
// character runs the steps named for it, which leave the cursor on a
// character no later step acts on. A step for a new character goes here and
// in MarkupStepOf (StepStarts.h) too. The cursor stands on a single byte:
// only those are of the "always" kind.
void MarkupWalk::MarkupSteps() {
    if (Style() == CfComment) {
        if (sc.Match('<', '!') || sc.Match('-', '-'))
            AllSteps();
        return;
    }
    // Quotes and angles are most of these characters in markup: a test each
    // costs less than the jump through the table, which takes the rest.
    if (sc.ch == '"') {
        DoubleQuote();
    } else if (sc.ch == '<') {
        if (sc.chNext == '!')
            AllSteps();
        else
            TagSteps();
    } else if (sc.ch == '>') {
        TagEnd();
    } else {
        switch (MarkupStepOf.steps[static_cast<unsigned char>(sc.ch)]) {
        case MarkupStep::angle:
        case MarkupStep::doubleQuote:
        case MarkupStep::tagEnd:
            break;  // asked above
        case MarkupStep::dash:
            if (sc.chNext == '-')
                AllSteps();
            break;
        case MarkupStep::slash:
            OpenBlockComment();
            Keywords();  // a "//" comment
            break;
        case MarkupStep::star:
            CloseBlockComment();
            break;
        case MarkupStep::hash:
            HashSign();
            break;
        case MarkupStep::brace:
            Braces();
            break;
        case MarkupStep::singleQuote:
            SingleQuote();
            break;
        case MarkupStep::other:
            AllSteps();
            break;
        }
    }
}

// Every step, in order.
void MarkupWalk::AllSteps() {
    OpenCfComment();
    CloseCfComment();
    // Inside a ColdFusion comment nothing else is recognised.
    if (Style() == CfComment)
        return;
    OpenHtmlComment();
    CloseHtmlComment();
    SkipCdata();
    // An HTML comment's opener leaves the cursor on its last "-", as does a
    // "--" no marker begins with: no later step acts on a "-".
    if (sc.ch == '-')
        return;
    OpenBlockComment();
    if (CloseBlockComment() == StepResult::characterDone)
        return;
    HashSign();
    Braces();
    if (SingleQuote() != StepResult::quoteTaken)
        DoubleQuote();
    Keywords();
    TagSteps();
}

// The last steps of the chain, all that a "<" of a tag may start, and the
// attribute check and tag end that only a space and a ">" start: at any
// other character they do nothing, which is asked without their call.
inline void MarkupWalk::TagSteps() {
    if (sc.ch == '<' || sc.ch == ' ' || sc.ch == '>')
        TagStepsAtCursor();
}

// Kept out of the walk: inlined there, it crowds out the walk's own short
// moves and style runs, which the compiler then calls instead.
[[gnu::noinline]] void MarkupWalk::TagStepsAtCursor() {
    if (TagStart())
        return;
    if (AttributeCheck() != StepResult::characterDone && sc.ch == '>')
        TagEnd();
}

// Names are measured in bytes, but a character of a double-byte code page
// spans two: the cursor moves on to the character that holds the byte that
// many places on, which is the same count of moves in any other text.
void MarkupWalk::ForwardOverBytes(int bytes) {
    const int target = sc.currentPos + bytes;
    // Without lead bytes every byte is a character, and a name holds no line end.
    if (!accessor.HasLeadBytes() && bytes > 0 && target < sc.EndPos()) {
        sc.SkipTo(target);
        return;
    }
    ForwardOverCharacters(target);
}

// Kept out of line: its loop would make every call save the registers the
// jump above needs none of.
[[gnu::noinline]] void MarkupWalk::ForwardOverCharacters(int target) {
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
    FinishLineAtCursor();
    sc.Forward();
}

void MarkupWalk::FinishLineAtCursor() {
    // Nearly every character ends no line: that is asked first.
    if (sc.atLineEnd && applyStyles && sc.currentPos != lineEndDoneAt &&
        (InRange() || sc.currentPos >= accessor.Length()))
        EndLine();
}

// Forward from a character that starts no step, past the characters after
// it that start none either and end no line, reading their bytes from the
// accessor's buffer instead of moving the cursor one by one: nothing happens
// at them, and nothing that decides what starts a step changes until a step
// runs. Stops before the range's and the document's last character, which
// ends its line, and, where the code page has lead bytes, before every byte
// from 128 up.
void MarkupWalk::PassPlainText(unsigned char stops) {
    const int limit = plainLimit;
    // From a double-byte character or a line end, only Advance moves on rightly.
    const bool single = sc.ch < 0x100 && !sc.atLineEnd;
    const int from = sc.currentPos + 1;
    int position = from;
    while (single && position < limit) {
        int available = 0;
        const char *bytes = accessor.BufferFrom(position, available);
        const int count = available < limit - position ? available : limit - position;
        if (count <= 0)
            break;
        const int skipped = CountPlainBytes(bytes, count, stops);
        position += skipped;
        if (skipped < count) {
            // Mostly the run ends inside the window, with the bytes at and
            // after the new place already read. When no byte passed, this is
            // the single move of Advance, from a character that ends no line.
            if (skipped + 1 < available)
                sc.SkipToRead(position, bytes[skipped], bytes[skipped + 1]);
            else
                sc.SkipToRead(position, bytes[skipped]);
            return;
        }
    }
    if (position > from)
        sc.SkipTo(position);
    else
        Advance();
}

// Lines are finished one after the other, and every line end the cursor
// leaves is finished first (Advance): the line after a finished line end
// starts right after it and runs on to the next line end the walk finishes,
// so CursorLine (MarkupWalk.h) carries the line from there instead of
// asking the document. Only a cursor before the carried line's start (a
// restored point, the run's first line) or after a last line without a line
// end asks, here; the line found then runs on to the next line end the walk
// finishes, as a carried one does.
int MarkupWalk::LookUpCursorLine() {
    const int position = sc.currentPos;
    knownLine = accessor.GetLine(position);
    knownLineStart = accessor.LineStart(knownLine);
    return knownLine;
}

// The line that starts after the line end the cursor stands on, once that
// line is finished. The document's last character ends its line without
// being a line end: nothing starts after it.
void MarkupWalk::CarryLineOn(int line) {
    if (sc.ch == '\n' || sc.ch == '\r') {
        knownLine = line + 1;
        knownLineStart = sc.currentPos + 1;
    } else {
        ForgetCursorLine();
    }
}

void MarkupWalk::ForgetCursorLine() {
    knownLine = -1;
    knownLineStart = INT_MAX;
}

// The regions' bits of the line state, all at once and without a test each:
// a region's flag, as the expression tag's, is 0 or 1, and each matcher
// keeps its bit at regionsShift and its place in the order query, cfscript,
// script, style sheet (WordMatcher.cpp), whose LoadFrom reads them back.
unsigned int MarkupWalk::RegionBits() const {
    const unsigned int open = static_cast<unsigned int>(query.active) |
                              static_cast<unsigned int>(cfScript.active) << 1 |
                              static_cast<unsigned int>(script.active) << 2 |
                              static_cast<unsigned int>(styleSheet.active) << 3;
    return open << LineState::regionsShift;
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
// Scan-only runs keep the cursor's style, so nothing is ever pending there,
// and the walk asks pendingSet alone.
void MarkupWalk::SetPendingStyle(int style) {
    pendingSet = applyStyles;
    pendingStyle = style;
}

// Pending style; asked at every step of the walk, and nearly always unset.
void MarkupWalk::ApplyPendingStyle() {
    if (pendingSet) {
        sc.SetState(pendingStyle);
        pendingSet = false;
    }
}

// Line end: the fold level of the finished line, and the LineState a later
// run resumes from. A line that ends inside a ColdFusion comment also records
// its comment depth and the style to return to after the comment. True
// when the line end changed the style (it ends a "//" comment).
bool MarkupWalk::EndLine() {
    const int line = CursorLine();
    int level = levelPrev;
    if (levelCurrent > levelPrev)
        level += SC_FOLDLEVELHEADERFLAG;
    // The next line's level is written over when that line is finished, so
    // it is kept back until then, or until the walk ends; it stays levelPrev
    // until then.
    if (nextLevelLine >= 0 && nextLevelLine != line)
        accessor.SetLevel(nextLevelLine, levelPrev);
    accessor.SetLevel(line, level);
    nextLevelLine = line + 1;
    levelPrev = levelCurrent;

    bool styleChanged = false;
    int word = accessor.GetLineState(line);
    if (Style() == CfComment) {
        word = LineState::WithCfCommentDepth(word, cfCommentDepth);
        if (resumeStyle == Default || resumeStyle == CfComment)
            resumeStyle = OwnStyleOrDefault(LineState::ResumeStyle(line > 0 ? accessor.GetLineState(line - 1) : 0));
    } else {
        // A "//" comment, or "<!--" inside a script block, ends with its line.
        if (Style() == Comment && (cfScript.active || script.active)) {
            sc.SetState(Default);
            styleChanged = true;
        }
        resumeStyle = Style();
    }
    // The regions and the expression tag stay as they are inside a comment,
    // and a run resuming after a comment line needs them as much as any other.
    const unsigned int flags = RegionBits() | static_cast<unsigned int>(scan.inExpressionTag)
                                                  << LineState::expressionTagBit;
    word = LineState::WithLineEnd(word, resumeStyle, cfoutputDepth, flags);
    accessor.SetLineState(line, word);
    CarryLineOn(line);
    lineEndDoneAt = sc.currentPos;
    return styleChanged;
}
