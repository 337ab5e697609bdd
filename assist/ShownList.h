// The completion list the assistant showed last, remembered so that a
// character typed while it is open can be judged as the editing component
// will judge it: the component hears of the character after the plug-in
// does, then searches the list for the text typed since the list's start
// and hides the list when no entry begins with it.
#pragma once

#include <cstddef>

#include "assist/ListEntries.h"

class ShownList {
public:
    // start: the caret when the list was shown, which the component keeps as
    // the list's start position; typed: the characters of the entry already
    // before it. A list that cannot be remembered is forgotten.
    void Remember(int start, int typed, const char *text, char separator) noexcept;
    void Forget() noexcept;

    bool Remembered() const { return remembered; }
    int Start() const { return start; }
    char Separator() const { return separator; }
    // Where the text the component searches for begins.
    int WordStart() const { return start - typed; }
    // The longest entry; a longer text begins none.
    size_t LongestEntry() const { return entries.LongestEntry(); }
    // Whether the component's search finds an entry beginning with the
    // length bytes of text, searching the entries as they were given.
    bool Finds(const char *text, size_t length) const;
    // Whether those bytes are one entry whole that no other entry goes on from.
    bool FinishedBy(const char *text, size_t length) const;

private:
    bool remembered = false;
    int start = 0;
    int typed = 0;
    char separator = ' ';
    ListEntries entries;
};
