// The plug-in's menu: four switches of the editing assistant, each with a
// check mark, the engines written for (three commands, the one in force
// checked), a separator, and the About command.
#pragma once

#include "platform/NppInterface.h"

enum : int {
    menuMatchTags = 0,
    menuCloseTags = 1,
    menuCompletionLists = 2,
    menuCallTips = 3,
    menuSwitchCount = 4,
    menuEngineBoth = 4,
    menuEngineColdFusion = 5,
    menuEngineLucee = 6,
    menuSeparator = 7,
    menuAbout = 8,
    menuItemCount = 9,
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

// The three engine commands: each makes its engines the ones in force,
// moves the check mark to itself and writes the file.
void WriteForBoth();
void WriteForColdFusion();
void WriteForLucee();
