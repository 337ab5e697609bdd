// The document's own words that begin with what the user typed (variables,
// function and query names), the words the editor's word completion offers.
// A keyword list of ours takes the place of that list, so it carries them
// too. Read from the text around the caret only, so that the cost of a key
// does not grow with the document.
#pragma once

#include <string>

#include "platform/LexAccessor.h"

enum : int {
    // Bytes read on either side of the caret.
    documentWordReach = 1 << 15,
    // Distinct words kept at most; longer words are left out.
    documentWordCount = 200,
    documentWordLength = 64,
};

// Appends to list, each after the list separator, the words (letters, digits
// and "_") of the document near caret that begin with the length bytes of
// typed (case ignored as the component ignores it) and go on past them; the
// word that starts at wordStart, the one being typed, is left out. Each word
// once, in the order met.
void AppendDocumentWords(LexAccessor &accessor, int caret, int wordStart, const char *typed, size_t length,
                         std::string &list);
