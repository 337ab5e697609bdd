#include "plugin/LexerPlugin.h"

// The editing assistant takes over here; until it does, typing changes nothing.
void LexerPlugin::OnCharAdded(int) {}
