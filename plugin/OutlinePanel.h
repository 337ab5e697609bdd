// The "ColdFusion Outline" docking panel: the definitions of the page in the
// focused view, one a line, indented as the code nests them. A double click
// or Enter on a line puts the caret on that definition. The panel is read
// again a moment after the user stops typing or switches buffers, never
// inside a keystroke; another language's page leaves it empty. Only the
// Windows build has the panel; elsewhere every operation does nothing.
#pragma once

#include <vector>

#include "platform/EditorView.h"
#include "platform/NppInterface.h"

class OutlinePanel {
public:
    OutlinePanel() = default;
    OutlinePanel(const OutlinePanel &) = delete;
    OutlinePanel &operator=(const OutlinePanel &) = delete;

    // The menu command: makes and docks the panel the first time, then shows
    // or hides it. commandId: the command's number, for its check mark.
    void Toggle(const HostWindow &host, int commandId);
    // The page may have changed (an edit, a buffer or language switch):
    // read it again once the user pauses. Costs a timer's restart.
    void Schedule();
    // The editor's dark mode was turned on or off.
    void FollowDarkMode();
    // The host is going: the panel's window goes with it.
    void Close();

#if defined(_WIN32)
private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool Create();
    void Refresh();
    void GoToSelected();
    void SetShown(bool show);

    HostWindow host;
    int commandId = 0;
    HWND panel = nullptr;
    HWND list = nullptr;
    bool shown = false;
    std::vector<int> positions;
    // The editor keeps the record's address and its texts while the panel
    // is docked: they live as long as the panel.
    tTbData dock = {};
    WCHAR moduleName[MAX_PATH] = {};
#endif
};
