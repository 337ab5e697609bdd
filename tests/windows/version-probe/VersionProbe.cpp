// A DLL that holds nothing but the plug-in's version resource, built with
// the version 1.2.3.4, whose four numbers all differ: a reader that swaps
// or drops a field reads something else, which the project's own version
// (zeros in its last places) would hide.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
