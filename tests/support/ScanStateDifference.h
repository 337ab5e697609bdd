// Two scans' states compared member by member, for the tests and fuzz
// targets that check a faster way of scanning against the plain walk.
#pragma once

#include <string>

#include "lexer/ScanState.h"

// The name of the first member in which the two differ, or empty.
std::string ScanStateDifference(const ScanState &a, const ScanState &b);
