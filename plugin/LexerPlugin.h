// The plug-in object of this library: it follows the host's lifecycle
// (ready, shutdown) and hands typed characters to the editing assistant.
#pragma once

#include "assist/ShownList.h"
#include "assist/TagOpenMark.h"
#include "plugin/OutlinePanel.h"
#include "plugin/PluginBase.h"

class LexerPlugin : public PluginBase {
public:
    TagOpenMark *pendingTagOpen;
    // The completion list the assistant showed last.
    ShownList shownList;
    OutlinePanel outline;

    LexerPlugin();
    ~LexerPlugin() override;

    void BeNotified(SCNotification *notification) override;
    int RunCommand(int commandId) override;
    int CommandCount() override;
    void OnSetInfo(const NppData &data) override;

    void OnReady();
    void OnShutdown();
    // The editing assistant's entry point for every typed character.
    void OnCharAdded(int ch);
    // The view's text or caret changed (updated: the editor's SC_UPDATE_ bits).
    void OnUpdateUI(HWND view, int updated);
};
