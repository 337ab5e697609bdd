// What the editing assistant keeps from one notification to the next. The
// plug-in object owns the one the editor's notifications reach, and hands it
// (or the part a step needs) down to the assistant's entry points.
#pragma once

#include "assist/AssistSettings.h"
#include "assist/LineScanCheckpoint.h"
#include "assist/TagMatch.h"
#include "assist/TipArgument.h"

struct AssistState {
    // The switches the user turns in the plug-in's menu; the defaults until
    // the plug-in reads its settings file.
    AssistSettings settings;
    // The call tips of ours being followed.
    TrackedTips tips;
    // The matching tags marked in the documents.
    TagMatchMarks tagMarks;
    // The scans the character-added handler keeps of the caret's line, and the
    // closing-tag proposal of the fold parent's line.
    LineScanCheckpoint caretLine;
    LineScanCheckpoint parentLine;
};
