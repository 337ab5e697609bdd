// The plug-in shell's process-wide objects, alive from library load to unload.
#pragma once

#include "platform/NppInterface.h"
#include "plugin/LexerPlugin.h"
#include "plugin/PluginMenu.h"

extern const WCHAR pluginName[];
extern const WCHAR aboutItemName[];
extern FuncItem funcItems[menuItemCount];
// The show-offer command's default shortcut; the host reads it when it builds the menu.
extern ShortcutKey showOfferShortcut;
// The host's handles as setInfo received them; the About box's owner.
extern NppData nppData;
extern LexerPlugin thePlugin;
// Chooses the wide or 8-bit window functions for the host window; true until setInfo.
extern bool hostIsUnicode;
// The host window's own procedure while the plug-in has it subclassed.
extern WNDPROC previousHostWndProc;
// The window that has it: a later setInfo may name another host window, and
// shutdown must give the procedure back to the one that was subclassed.
extern HWND subclassedHostWindow;
