// The keyword sets as completion lists: each set's words sorted in the order
// the editing component searches a list, each once, separated by the list
// separator, built when the set changes and kept until it changes again.
#pragma once

#include <cstddef>

#include "reference/FunctionEngines.h"

enum : int { htmlTagSet = 0, cfTagSet = 1, cfScriptSet = 2, querySet = 6 };

// The list of the set (the query set's in capitals, as SQL is written here),
// without the functions and tags that the engines written for lack; null
// when the set has no text, no words, or the list cannot be built. Valid
// until the set or the engines change.
const char *KeywordList(int set, TargetEngine engine);

// Whether a word of the set's list begins with the length bytes of typed,
// case ignored as the component ignores it.
bool KeywordListBegins(int set, TargetEngine engine, const char *typed, size_t length);
