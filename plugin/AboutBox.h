// The plug-in's only menu command and the menu record that names it.
#pragma once

#include "platform/WinApi.h"

extern const WCHAR aboutTitle[];
extern const WCHAR aboutText[];

// Shows the About box, owned by the host window.
void ShowAbout();

// Fills the one menu record with the About command.
void FillMenuItems();
