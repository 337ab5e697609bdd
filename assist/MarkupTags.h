// Tags as the lexer styled them, read from a stretch of styled text: where
// a tag starts, its name, and whether it encloses content.
#pragma once

enum : int {
    // Characters of a tag name, terminator included.
    tagNameRoom = 100,
};

// The styles the lexer gives a tag's "<", name and ">".
bool IsTagStyle(int style);

// Whether a tag of that name (lower case) has content and a closing tag:
// not a void tag of the lexer's lists (a whole name, where the lexer's
// folding takes any part of one), not one of the other void elements of
// HTML, and a name that starts with a letter (no "<!DOCTYPE").
bool EnclosesContent(const char *name);

// The tag whose "<" is at text[at] (its style a tag style): whether it is a
// closing tag, and its name from nameStart to nameEnd, copied to name in
// lower case (tagNameRoom bytes). False when no name follows or it does not
// fit.
bool ReadTagName(const char *text, int length, int at, bool &closing, int &nameStart, int &nameEnd,
                 char *name);
