// The plug-in's menu: four switches of the editing assistant, each with a
// check mark, the command that goes to a definition, the outline panel's
// switch, a separator, and the About command.
#pragma once

#include "platform/NppInterface.h"

enum : int {
    menuMatchTags = 0,
    menuCloseTags = 1,
    menuCompletionLists = 2,
    menuCallTips = 3,
    menuSwitchCount = 4,
    menuGoToDefinition = 4,
    menuOutline = 5,
    menuSeparator = 6,
    menuAbout = 7,
    menuItemCount = 8,
};

// Fills the records once the static objects exist; the check marks follow
// the switches in force.
void FillMenuItems();

// The switches as Brindlewick.ini in the host's configuration folder says,
// with the menu records' first check marks to match. Run from setInfo,
// before the host builds the menu.
void LoadSettings(HWND host);
// Puts the check marks on the host's menu, through the command numbers the
// host wrote into the records when it built the menu.
void ShowCheckMarks();

// The four menu commands: each turns its switch over, moves the check mark
// and writes the file.
void ToggleMatchTags();
void ToggleCloseTags();
void ToggleCompletionLists();
void ToggleCallTips();
// Shows or hides the outline panel.
void ToggleOutline();
