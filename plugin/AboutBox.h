// The plug-in's About command.
#pragma once

#include "platform/WinApi.h"

extern const WCHAR aboutTitle[];
extern const WCHAR aboutText[];

// Shows the About box, owned by the host window.
void ShowAbout();
