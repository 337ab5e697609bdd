#include "assist/CharAdded.h"
#include "plugin/LexerPlugin.h"

// Typed characters belong to the editing assistant.
void LexerPlugin::OnCharAdded(int ch) {
    HandleCharAdded(*pendingTagOpen, shownList, host, ch);
}
