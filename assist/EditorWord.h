// A word of the document read back from the editor one character at a time,
// each lowered with the Windows ANSI case mapping, as names are looked up in
// lower case.
#pragma once

#include "platform/EditorView.h"

// The characters from start up to end into name (room bytes, terminator
// included); empty when start is not below end. false, with nothing read,
// when the word is longer than the room: a cut name would find another's.
bool ReadLowerWord(const EditorView &view, int start, int end, char *name, int room);
