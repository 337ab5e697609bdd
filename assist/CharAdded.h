// The editing assistant's entry point: what one typed character offers, from
// the markup around the caret.
#pragma once

#include "assist/AssistState.h"
#include "assist/MemberCalls.h"
#include "assist/ShownList.h"
#include "assist/TagOpenMark.h"
#include "platform/EditorView.h"

// host: the plug-in's own record of the host window and its two views.
// assist, mark, shown and memberTips are the state kept from one character to
// the next: the assistant's own, where a "<" was typed, the list shown last,
// and the member tip's forms.
void HandleCharAdded(AssistState &assist, TagOpenMark &mark, ShownList &shown, MemberTipChoices &memberTips,
                     const HostWindow &host, int ch);

// The user asks for what typing at the caret would offer there: the tip of
// the call the caret is in, else the list for the place.
void ShowOfferAtCaret(AssistState &assist, TagOpenMark &mark, ShownList &shown, MemberTipChoices &memberTips,
                      const HostWindow &host);
