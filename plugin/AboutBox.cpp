#include "plugin/AboutBox.h"

#include "BrindlewickVersion.h"

#include "plugin/PluginObjects.h"

// Both are build settings; these defaults keep a build without them working.
#ifndef BRINDLEWICK_AUTHOR
#define BRINDLEWICK_AUTHOR "the Brindlewick developers"
#endif
#ifndef BRINDLEWICK_WEBSITE
#define BRINDLEWICK_WEBSITE "https://brindlewick.example.org/"
#endif

const WCHAR aboutTitle[] = WIDE_TEXT("Brindlewick v") BRINDLEWICK_VERSION_TEXT " beta";
// The trailing empty line is part of the text the box shows.
const WCHAR aboutText[] = WIDE_TEXT("Brindlewick by ") BRINDLEWICK_AUTHOR "\n" BRINDLEWICK_WEBSITE "\n\n";

void ShowAbout() {
    MessageBoxW(nppData._nppHandle, aboutText, aboutTitle, MB_OK);
}

void FillMenuItems() {
    FuncItem &item = funcItems[0];
    item._pFunc = ShowAbout;
    int i = 0;
    for (; i < menuItemSize - 1 && aboutItemName[i]; ++i)
        item._itemName[i] = aboutItemName[i];
    item._itemName[i] = 0;
    item._pShKey = nullptr;
    item._cmdID = 0;
    item._init2Check = false;
}
