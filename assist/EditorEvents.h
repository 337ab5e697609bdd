// What the assistant does besides its lists: following a call tip of ours,
// and (by the switches) closing tags and highlighting matching ones. Each
// acts only in the view that has the focus, on a document the ColdFusion
// lexer styles.
#pragma once

#include "assist/AssistState.h"
#include "platform/EditorView.h"

// After the character-added handler, for the same typed character.
void AfterCharAdded(AssistState &assist, const HostWindow &host, int ch);
// SCN_UPDATEUI from a view: only a selection change (a caret move, typing
// included) is looked at.
void HandleUpdateUI(AssistState &assist, const HostWindow &host, HWND view, int updated);
// The highlighting was turned off: what it marked in the focused view goes.
void ClearMatchingTags(TagMatchMarks &marks, const HostWindow &host);
// Another document came to the front: marks left in it from before the
// highlighting was turned off go.
void HandleBufferActivated(AssistState &assist, const HostWindow &host);
