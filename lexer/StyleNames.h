// The styles' names as the host's language file gives them, for hosts that
// ask the lexer itself (NamedStyles, NameOfStyle, DescriptionOfStyle).
#pragma once

// Style numbers below this count may be asked for; unused ones have no name.
int NamedStyleCount();
// The style's name ("HTML TAG"), or the empty text for a number not used.
const char *StyleName(int style);
// A sentence on what the style marks, or the empty text.
const char *StyleDescription(int style);
