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
// The trailing empty line is part of the text the box shows. The reference
// data's licence asks for its notice wherever the data goes.
const WCHAR aboutText[] = WIDE_TEXT("Brindlewick by ") BRINDLEWICK_AUTHOR "\n" BRINDLEWICK_WEBSITE "\n\n"
    "Reference data from cfdocs, Copyright (c) 2013 Foundeo Inc, MIT licence (THIRD-PARTY-NOTICES.txt)\n";

void ShowAbout() {
    MessageBoxW(nppData._nppHandle, aboutText, aboutTitle, MB_OK);
}
