/*
 * Stores the host's window handles before OnSetInfo runs, so an override can use host.
 */
#include "plugin/PluginBase.h"

LRESULT PluginBase::MessageProc(UINT, WPARAM, LPARAM) {
    return 1;
}

void PluginBase::OnSetInfo(const NppData &) {}

void PluginBase::SetInfo(const NppData &data) {
    host = HostWindow(data._nppHandle, data._scintillaMainHandle, data._scintillaSecondHandle);
    OnSetInfo(data);
}
