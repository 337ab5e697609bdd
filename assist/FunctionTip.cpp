#include "assist/FunctionTip.h"

// Placeholder until the function catalogue's call tips land: no function is
// known, so the handler goes on as after an unknown name.
bool ShowFunctionTip(const CaretContext &) {
    return false;
}
