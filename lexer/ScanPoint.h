// A scan-only run that saves the walk's state on the way, and a later run
// that goes on from it instead of walking the same text again: what lets the
// assistant keep its scan of a long caret line from one typed character to
// the next (assist/LineScanCheckpoint.h).
//
// The walk up to a saved point is a function of the run's setup (the start,
// initStyle and what the lines before left), of the keyword sets, the code
// page, the text up to scanPointMargin bytes past the point, the stored
// styles it read (those of the ">" that end tags) and of the range ending no
// nearer than scanPointMargin past the point. A run whose setup equals the
// point's may go on from the point when the caller has checked the rest;
// the run then leaves the same ScanState as a run from the start.
#pragma once

#include <vector>

#include "lexer/ScanInputs.h"
#include "lexer/ScanState.h"
#include "platform/LexAccessor.h"

enum : int {
    // The steps of one character read fewer than 500 bytes past it (names
    // and words are read up to 102 bytes ahead, a few steps may each move on
    // over one before the next reads) and depend on the range's end only
    // where it lies as near.
    scanPointMargin = 1024,
};

// A stored style the walk read, masked as it was read.
struct StyleRead {
    int position;
    int style;
};

struct ScanPoint {
    // What the setup of a run made; a run goes on from the point only when
    // its own setup made the same.
    struct Setup {
        int start = -1;
        int initStyle = 0;
        int levelPrev = 0;
        int cfCommentDepth = 0;
        int cfoutputDepth = 0;
        int resumeStyle = 0;
        int regions[4] = {};  // cfquery, cfscript, script, style
        int inExpressionTag = 0;
        bool operator==(const Setup &other) const;
    };

    Setup setup;
    int position = -1;  // the character the walk stands on, not yet walked; -1: no point
    ScanState scan;
    // The cursor.
    bool atLineEnd = false;
    int state = 0;
    int ch = 0;
    int chNext = 0;
    // The walk's own state.
    int levelPrev = 0;
    int levelCurrent = 0;
    int cfCommentDepth = 0;
    int cfoutputDepth = 0;
    int resumeStyle = 0;
    int lineEndDoneAt = -1;
    int nextLevelLine = -1;
    bool pendingSet = false;
    int pendingStyle = 0;
    int regions[4] = {};
};

struct ScanResume {
    // In: a point to go on from. Out: whether the run did.
    const ScanPoint *from = nullptr;
    bool resumed = false;
    // In: where to save the walk, at the first character it stands on at or
    // after pauseAt (when that lies in the range); -1: nowhere. Out: saved,
    // its position -1 when the walk never stood there.
    int pauseAt = -1;
    ScanPoint *saved = nullptr;
    // Out, when not null: the stored styles the walk read before the pause,
    // appended.
    std::vector<StyleRead> *styleReads = nullptr;
};

// A scan-only run of ScanMarkup (script components recognised, as for the
// assistant) over start to start + length, going on from resume.from when
// its setup matches and saving a point on the way as resume asks.
ScanState &ScanMarkupResuming(ScanState &scan, const ScanInputs &inputs, unsigned int start, int length,
                              int initStyle, LexAccessor &accessor, ScanResume &resume);
