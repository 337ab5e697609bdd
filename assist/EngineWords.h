// A keyword set as the engines written for have it: the built-in functions
// that none of them has (or that they removed) left out, every other word
// kept as it is.
#pragma once

#include <string>

#include "reference/FunctionEngines.h"

// words: separated by blanks. The words kept, separated by single spaces;
// for both engines the words as they are.
std::string WordsForEngine(const std::string &words, TargetEngine target);
