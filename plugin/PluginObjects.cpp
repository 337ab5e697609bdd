#include "plugin/PluginObjects.h"

// Constructed in this order at load, and destroyed in reverse at unload.
const WCHAR pluginName[] = WIDE_TEXT("&ColdFusion Lexer");
const WCHAR aboutItemName[] = WIDE_TEXT("&About...");
LexerPlugin thePlugin;

FuncItem funcItems[menuItemCount] = {};
ShortcutKey showOfferShortcut = {true, true, true, showOfferKey};
NppData nppData = {};
bool hostIsUnicode = true;
WNDPROC previousHostWndProc = nullptr;
HWND subclassedHostWindow = nullptr;
