#include "plugin/LexerPlugin.h"

#include <algorithm>
#include <memory>

#include "assist/EditorEvents.h"
#include "lexer/LanguageData.h"
#include "plugin/HostSubclass.h"
#include "plugin/PluginContext.h"
#include "plugin/PluginMenu.h"
#include "plugin/PluginObjects.h"
#include "plugin/ReferencePath.h"
#include "reference/ReferenceDatabase.h"

LexerPlugin::LexerPlugin() : pendingTagOpen(new TagOpenMark{0, ""}) {}

LexerPlugin::~LexerPlugin() {
    delete pendingTagOpen;
}

void LexerPlugin::BeNotified(SCNotification *notification) {
    if (!notification)
        return;
    const Sci_NotifyHeader &header = notification->nmhdr;
    // Before setInfo the host window is unknown, and a null sender is nobody's.
    if (host.handle && header.hwndFrom == host.handle) {
        switch (header.code) {
        case NPPN_READY: OnReady(); break;
        case NPPN_SHUTDOWN: OnShutdown(); break;
        case NPPN_BUFFERACTIVATED:
            HandleBufferActivated(assist, host);
            outline.Schedule();
            break;
        case NPPN_LANGCHANGED:
        case NPPN_GLOBALMODIFIED: outline.Schedule(); break;
        case NPPN_DARKMODECHANGED: outline.FollowDarkMode(); break;
        default: break;
        }
    } else if (header.code == SCN_MODIFIED) {
        if (notification->modificationType & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
            outline.Schedule();
    } else if (header.code == SCN_CHARADDED) {
        OnCharAdded(notification->ch);
    } else if (header.code == SCN_UPDATEUI) {
        OnUpdateUI(header.hwndFrom, notification->updated);
    } else if (header.code == SCN_CALLTIPCLICK) {
        OnCallTipClick(header.hwndFrom, static_cast<int>(notification->position));
    }
}

int LexerPlugin::RunCommand(int) {
    return 0;
}

int LexerPlugin::CommandCount() {
    return 0;
}

void LexerPlugin::OnSetInfo(const NppData &data) {
    hostIsUnicode = IsWindowUnicode(data._nppHandle) != 0;
}

// Editors before 8.5.6 know no such message and answer 0, and then the
// marks keep the fixed one.
void LexerPlugin::AskForTagMatchIndicator() {
    if (askedForTagMatchIndicator)
        return;
    askedForTagMatchIndicator = true;
    int first = 0;
    if (host.Send(NPPM_ALLOCATEINDICATOR, 1, reinterpret_cast<LPARAM>(&first)) != 0 && first > 0)
        assist.tagMarks.UseIndicator(first);
}

// The path is made (the only step that can fail) before anything shared
// changes, so a failure leaves the window, the directory and the database as
// they were. Without a directory no database is opened: an empty path would
// name a file at the root of the current drive.
void LexerPlugin::OnReady() {
    // The host has built its menu and written the command numbers by now.
    ShowCheckMarks();
    AskForTagMatchIndicator();
    LanguageData *language = LanguageData::Instance();
    WCHAR *const directory = PluginContext::Instance()->pluginsConfigDir;
    const int size = PluginContext::configDirSize;
    WCHAR previousDirectory[PluginContext::configDirSize];
    std::copy(directory, directory + size, previousDirectory);

    std::unique_ptr<char[]> path;
    try {
        host.GetPluginsConfigDir(directory, size);
        path = ReferenceDatabasePath(directory, size);
    } catch (...) {
        std::copy(previousDirectory, previousDirectory + size, directory);
        throw;
    }

    // A second ready must not wrap the pass-through around itself, and the
    // window subclassed first stays the one that has it until shutdown.
    if (!previousHostWndProc) {
        const WNDPROC replaced = ReplaceHostWndProc(host.handle, PassThroughWndProc);
        if (replaced != PassThroughWndProc) {
            previousHostWndProc = replaced;
            subclassedHostWindow = host.handle;
        }
    }

    CloseReferenceDatabase(language->database);
    language->database = path ? OpenReferenceDatabase(path.get()) : nullptr;
}

void LexerPlugin::OnShutdown() {
    outline.Close();
    if (previousHostWndProc) {
        ReplaceHostWndProc(subclassedHostWindow, previousHostWndProc);
        previousHostWndProc = nullptr;
        subclassedHostWindow = nullptr;
    }
    LanguageData *language = LanguageData::Instance();
    CloseReferenceDatabase(language->database);
    language->database = nullptr;
}
