// The lines of the outline panel: one a definition of the page, indented
// where the code nests it, with the place the caret goes to.
#pragma once

#include <string>
#include <vector>

#include "assist/PageFunctions.h"

struct OutlineEntry {
    int depth = 0;
    std::string label;  // "public numeric getTotal(required boolean withTax, numeric rate)"
    int position = 0;
};

std::vector<OutlineEntry> OutlineEntries(const PageDefinitions &definitions);
