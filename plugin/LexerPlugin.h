// The plug-in object of this library: it follows the host's lifecycle
// (ready, language changes, shutdown) and hands typed characters to the
// editing assistant.
#pragma once

#include <cstdint>

#include "assist/ShownList.h"
#include "plugin/PluginBase.h"

// Where a "<" was typed: the only state the editing assistant keeps from one
// typed character to the next. text is "<" while the mark is set, "" otherwise.
struct TagOpenMark {
    int position;
    const char *text;
};

class LexerPlugin : public PluginBase {
public:
    TagOpenMark *pendingTagOpen;
    // The completion list the assistant showed last.
    ShownList shownList;

    LexerPlugin();
    ~LexerPlugin() override;

    void BeNotified(SCNotification *notification) override;
    int RunCommand(int commandId) override;
    int CommandCount() override;
    void OnSetInfo(const NppData &data) override;

    void OnReady();
    void OnShutdown();
    void OnLanguageChanged(uintptr_t bufferId);
    // The editing assistant's entry point for every typed character.
    void OnCharAdded(int ch);
};
