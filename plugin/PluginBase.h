// The plug-in object as the host's plug-in interface sees it: the host's
// window handles and a notification entry. The slot order is part of the
// object's layout and stays as it is.
#pragma once

#include "platform/EditorView.h"
#include "platform/NppInterface.h"

class PluginBase {
public:
    // The host window and its two editing views; empty until SetInfo.
    HostWindow host;

    PluginBase() = default;
    PluginBase(const PluginBase &) = delete;
    PluginBase &operator=(const PluginBase &) = delete;

    virtual ~PluginBase() = default;
    virtual void BeNotified(SCNotification *notification) = 0;
    // The next three are kept for the layout; neither the host nor this
    // library calls them.
    virtual int RunCommand(int commandId) = 0;
    virtual int CommandCount() = 0;
    virtual LRESULT MessageProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnSetInfo(const NppData &data);

    void SetInfo(const NppData &data);
};
