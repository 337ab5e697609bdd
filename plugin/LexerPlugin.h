// The plug-in object of this library: it follows the host's lifecycle
// (ready, shutdown) and hands typed characters to the editing assistant.
#pragma once

#include "assist/AssistState.h"
#include "assist/MemberCalls.h"
#include "assist/ShownList.h"
#include "assist/TagOpenMark.h"
#include "plugin/OutlinePanel.h"
#include "plugin/PluginBase.h"

class LexerPlugin : public PluginBase {
public:
    TagOpenMark *pendingTagOpen;
    // The completion list the assistant showed last.
    ShownList shownList;
    // Whether the user was told that a switch could not be saved, since the
    // last write that worked: one message, not one per click.
    bool toldSettingsUnsaved = false;
    // The other forms of the member tip shown last, for its arrows.
    MemberTipChoices memberTips;
    OutlinePanel outline;
    // What the editing assistant keeps between notifications.
    AssistState assist;
    // The tag marks' indicator is asked of the editor once: each answer
    // hands out another one.
    bool askedForTagMatchIndicator = false;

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
    // A click on the call tip in a view (position 1: its up arrow, 2: down).
    void OnCallTipClick(HWND view, int position);
    // One indicator of the editor's own for the tag marks.
    void AskForTagMatchIndicator();
};
