#include "assist/CharAdded.h"
#include "assist/EditorEvents.h"
#include "plugin/LexerPlugin.h"

// Typed characters belong to the editing assistant: first its lists and
// tips, then what follows up on them.
void LexerPlugin::OnCharAdded(int ch) {
    HandleCharAdded(assist, *pendingTagOpen, shownList, memberTips, host, ch);
    AfterCharAdded(assist, host, ch);
}

void LexerPlugin::OnCallTipClick(HWND view, int position) {
    CycleMemberTip(memberTips, assist, host, view, position);
}

void LexerPlugin::OnUpdateUI(HWND view, int updated) {
    HandleUpdateUI(assist, host, view, updated);
}
