// Where a "<" was typed: the only state the editing assistant keeps from one
// typed character to the next. text is "<" while the mark is set, "" otherwise.
#pragma once

struct TagOpenMark {
    int position;
    const char *text;
};
