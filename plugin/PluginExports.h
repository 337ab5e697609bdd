// The host's plug-in interface: six functions under undecorated names with
// the C calling convention.
#pragma once

#include "platform/NppInterface.h"
#include "platform/Platform.h"

BRINDLEWICK_EXPORT void setInfo(NppData data);
BRINDLEWICK_EXPORT const WCHAR *getName();
BRINDLEWICK_EXPORT FuncItem *getFuncsArray(int *count);
BRINDLEWICK_EXPORT void beNotified(SCNotification *notification);
BRINDLEWICK_EXPORT LRESULT messageProc(UINT message, WPARAM wParam, LPARAM lParam);
BRINDLEWICK_EXPORT BOOL isUnicode();
