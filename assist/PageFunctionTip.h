// Call tips for the functions a page defines itself, and the choice between
// one of those and a built-in function of the same name.
//
// CFML resolves a plain call "name(" to the built-in function when one has
// that name (a page cannot redefine a built-in; a component's method of that
// name is reached only through a receiver: "this.name(", "obj.name("). So a
// plain call shows the built-in's tip when there is one and the page's own
// otherwise, and a call through a receiver shows the page's own method first.
#pragma once

#include <cstddef>
#include <string>

#include "assist/CaretContext.h"
#include "assist/PageFunctions.h"

// "returntype name(type arg, [type optional])": types as written, "any"
// where none is; an argument without "required" in brackets. Cut after the
// last whole argument that fits in capacity - 1 characters, closed by ")".
std::string PageFunctionTipText(const PageDefinition &function, size_t capacity);

// After a typed "(": the tip of the function named before it, the page's
// own or the built-in as above, shown at the caret and followed. false when
// neither knows the name.
bool ShowCallTip(const CaretContext &ctx);

