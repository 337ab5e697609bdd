// Keyword sets as the engines written for have them: the built-in functions
// (or ColdFusion tags) that the engine lacks or removed left out, every other
// word kept as it is.
#pragma once

#include <string>

#include "reference/FunctionEngines.h"

// words: separated by blanks. The words kept, separated by single spaces;
// for both engines the words as they are.
std::string FunctionWordsForEngine(const std::string &words, TargetEngine target);
std::string TagWordsForEngine(const std::string &words, TargetEngine target);
