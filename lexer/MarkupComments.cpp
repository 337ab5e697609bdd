// Comment markers: ColdFusion comments (which nest), HTML comments, CDATA
// openers, and block comments inside the keyword regions. A marker's bytes
// are characters of their own that end no line, so the cursor is taken over
// them at once (ForwardOverBytes), not one move at a time.
#include "lexer/LexStyle.h"
#include "lexer/LineState.h"
#include "lexer/MarkupWalk.h"
#include "lexer/Vocabulary.h"

// ColdFusion comment opens. Each level is noted in the line's state at once,
// so that a run resuming on a later line knows the depth.
void MarkupWalk::OpenCfComment() {
    if (!sc.Match(CfCommentOpen) || cfScript.active)
        return;
    if (applyStyles) {
        ++cfCommentDepth;
        const int line = CursorLine();
        accessor.SetLineState(line, LineState::WithCfCommentDepth(accessor.GetLineState(line), cfCommentDepth));
        sc.SetState(CfComment);
        ++levelCurrent;
    }
    ForwardOverBytes(3);
}

// ColdFusion comment closes. The style to return to is the one the line's
// stored state names.
void MarkupWalk::CloseCfComment() {
    if (!sc.Match(CfCommentClose) || cfCommentDepth <= 0)
        return;
    ForwardOverBytes(3);
    if (!applyStyles)
        return;
    --cfCommentDepth;
    const int line = CursorLine();
    const int word = LineState::WithCfCommentDepth(accessor.GetLineState(line), cfCommentDepth);
    resumeStyle = OwnStyleOrDefault(LineState::ResumeStyle(word));
    accessor.SetLineState(line, word);
    if (cfCommentDepth == 0)
        SetPendingStyle(resumeStyle);
    --levelCurrent;
}

// HTML comment opens; SQL and cfscript have no such comments.
void MarkupWalk::OpenHtmlComment() {
    if (!sc.Match(HtmlCommentOpen) || query.active || cfScript.active)
        return;
    if (applyStyles) {
        sc.SetState(Comment);
        ++levelCurrent;
    }
    ForwardOverBytes(3);
}

// HTML comment closes, whether or not one is open.
void MarkupWalk::CloseHtmlComment() {
    if (!sc.Match(HtmlCommentClose) || query.active || cfScript.active)
        return;
    ForwardOverBytes(3);
    if (applyStyles) {
        sc.SetState(Default);
        --levelCurrent;
    }
}

// CDATA opener: passed over so that its "<" starts no tag.
void MarkupWalk::SkipCdata() {
    if (sc.Match(CdataOpen))
        ForwardOverBytes(8);
}

// Block comment opens, only inside a keyword region.
void MarkupWalk::OpenBlockComment() {
    if (!applyStyles || !sc.Match('/', '*') || !AnyRegionOpen())
        return;
    if (Style() == DoubleQuoted || Style() == SingleQuoted || Style() == Comment)
        return;
    sc.SetState(BlockComment);
    ++levelCurrent;
}

// Block comment closes; characterDone: the rest of the character's steps
// are skipped.
StepResult MarkupWalk::CloseBlockComment() {
    if (Style() != BlockComment || !sc.Match('*', '/'))
        return StepResult::carryOn;
    sc.Forward();
    if (applyStyles) {
        --levelCurrent;
        SetPendingStyle(Default);
    }
    return StepResult::characterDone;
}
