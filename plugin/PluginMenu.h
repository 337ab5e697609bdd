// The plug-in's menu: four switches of the editing assistant, each with a
// check mark, the command that shows the list or tip for the caret, the
// command that goes to a definition, the outline panel's switch, the
// engines written for (three commands, the one in force checked), a
// separator, and the About command.
#pragma once

#include "platform/NppInterface.h"

enum : int {
    menuMatchTags = 0,
    menuCloseTags = 1,
    menuCompletionLists = 2,
    menuCallTips = 3,
    menuSwitchCount = 4,
    menuShowOffer = 4,
    menuGoToDefinition = 5,
    menuOutline = 6,
    menuEngineBoth = 7,
    menuEngineColdFusion = 8,
    menuEngineLucee = 9,
    menuSeparator = 10,
    menuAbout = 11,
    menuItemCount = 12,
};

// The command's default shortcut, Ctrl+Alt+Shift+Space: the editor's own
// completion and tip commands hold Ctrl+Space, Ctrl+Shift+Space and
// Ctrl+Alt+Space, and no command of the editor holds this one.
constexpr unsigned char showOfferKey = 0x20;  // the space bar's virtual key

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
// Shows at the caret the tip of the call it is in, else the list typing there offers.
void ShowCompletionOrTip();

// The three engine commands: each makes its engines the ones in force,
// moves the check mark to itself and writes the file.
void WriteForBoth();
void WriteForColdFusion();
void WriteForLucee();
// Shows or hides the outline panel.
void ToggleOutline();
