// The call tip of a ColdFusion built-in function, shown when "(" is typed
// after its name.
#pragma once

#include "assist/CaretContext.h"

// True when a tip was shown; false when the word before "(" names no
// function of the catalogue.
bool ShowFunctionTip(const CaretContext &ctx);
