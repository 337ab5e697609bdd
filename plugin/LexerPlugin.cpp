#include "plugin/LexerPlugin.h"

#include <memory>

#include "lexer/LexerColdFusion.h"
#include "plugin/HostSubclass.h"
#include "plugin/PluginContext.h"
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
    if (header.hwndFrom == host.handle) {
        switch (header.code) {
        case NPPN_READY: OnReady(); break;
        case NPPN_SHUTDOWN: OnShutdown(); break;
        case NPPN_LANGCHANGED: OnLanguageChanged(header.idFrom); break;
        default: break;
        }
    } else if (header.code == SCN_CHARADDED) {
        OnCharAdded(notification->ch);
    }
}

int LexerPlugin::RunCommand(int) {
    return 0;
}

int LexerPlugin::CommandCount() {
    return 0;
}

void LexerPlugin::OnSetInfo(const NppData &data) {
    PluginContext::Instance()->host = host;
    hostIsUnicode = IsWindowUnicode(data._nppHandle) != 0;
}

void LexerPlugin::OnReady() {
    // A second ready must not wrap the pass-through around itself.
    if (!previousHostWndProc)
        previousHostWndProc = ReplaceHostWndProc(host.handle, PassThroughWndProc);

    PluginContext *context = PluginContext::Instance();
    context->host.GetPluginsConfigDir(context->pluginsConfigDir, PluginContext::configDirSize);
    const std::unique_ptr<char[]> path = ReferenceDatabasePath(context->pluginsConfigDir);
    CloseReferenceDatabase(context->database);
    context->database = OpenReferenceDatabase(path.get());
}

void LexerPlugin::OnShutdown() {
    if (previousHostWndProc) {
        ReplaceHostWndProc(host.handle, previousHostWndProc);
        previousHostWndProc = nullptr;
    }
    PluginContext *context = PluginContext::Instance();
    CloseReferenceDatabase(context->database);
    context->database = nullptr;
}

void LexerPlugin::OnLanguageChanged(uintptr_t bufferId) {
    PluginContext *context = PluginContext::Instance();
    if (static_cast<int>(bufferId) != context->styledBufferId)
        return;
    int language = 0;
    context->host.Send(NPPM_GETCURRENTLANGTYPE, 0, reinterpret_cast<LPARAM>(&language));
    // Until this lexer styles the current buffer again, the assistant stays quiet.
    if (language != L_EXTERNAL && !context->host.LanguageNameIs(language, lexerName))
        context->styledBufferId = 0;
}
