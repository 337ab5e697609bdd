// The editing assistant's entry point: what one typed character offers, from
// the markup around the caret.
#pragma once

#include "assist/TagOpenMark.h"
#include "platform/EditorView.h"

// host: the plug-in's own record of the host window and its two views.
// mark is the only state kept from one character to the next.
void HandleCharAdded(TagOpenMark &mark, const HostWindow &host, int ch);
