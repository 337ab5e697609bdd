#include "plugin/PluginExports.h"

#include "lexer/LanguageData.h"
#include "plugin/AboutBox.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/PluginContext.h"
#include "plugin/PluginMenu.h"
#include "plugin/PluginObjects.h"

// No exception may reach the host. The shared records are made first, the
// one step that can fail, so a failure leaves every handle as it was.
void setInfo(NppData data) {
    try {
        LanguageData::Instance();
        PluginContext::Instance();
        nppData = data;
        thePlugin.SetInfo(data);
        // The host looks for the lexer's XML right after this call returns.
        InstallDataFiles(data._nppHandle);
        // The host builds its menu after this call, from the records' first check marks.
        LoadSettings(data._nppHandle);
    } catch (...) {
    }
}

const WCHAR *getName() {
    return pluginName;
}

FuncItem *getFuncsArray(int *count) {
    if (count)
        *count = menuItemCount;
    return funcItems;
}

void beNotified(SCNotification *notification) {
    try {
        thePlugin.BeNotified(notification);
    } catch (...) {
    }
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
