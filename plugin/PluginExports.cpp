#include "plugin/PluginExports.h"

#include "plugin/AboutBox.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/PluginObjects.h"

void setInfo(NppData data) {
    nppData = data;
    thePlugin.SetInfo(data);
    // The host looks for the lexer's XML right after this call returns.
    InstallMissingDataFiles(data._nppHandle);
}

const WCHAR *getName() {
    return pluginName;
}

FuncItem *getFuncsArray(int *count) {
    if (count)
        *count = 1;
    return funcItems;
}

void beNotified(SCNotification *notification) {
    thePlugin.BeNotified(notification);
}

LRESULT messageProc(UINT, WPARAM, LPARAM) {
    return 1;
}

BOOL isUnicode() {
    return 1;
}

// The library entry: the menu record is filled once the static objects exist.
#if defined(_WIN32)
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        libraryModule = instance;
        FillMenuItems();
    }
    return TRUE;
}
#else
// Hosts on other systems have no library entry to call; the same step runs at load.
__attribute__((constructor)) static void AttachLibrary() {
    libraryModule = reinterpret_cast<HMODULE>(&libraryModule);
    FillMenuItems();
}
#endif
