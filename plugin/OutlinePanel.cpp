#include "plugin/OutlinePanel.h"

#if defined(_WIN32)

#include <string>

#include "assist/OutlineEntries.h"
#include "assist/PageDocument.h"
#include "assist/ViewDocument.h"
#include "plugin/FirstRunInstall.h"
#include "plugin/PluginMenu.h"

namespace {

const WCHAR panelClass[] = L"BrindlewickOutline";
const WCHAR panelTitle[] = L"ColdFusion Outline";
// The pause after the latest change before the page is read again.
constexpr UINT refreshDelay = 400;
constexpr UINT_PTR refreshTimer = 1;
constexpr int listId = 1;
// Characters of a line's label shown.
constexpr size_t labelRoom = 200;

// The library's file name, which the editor keeps the panel's place under.
void ReadModuleFileName(WCHAR (&name)[MAX_PATH]) {
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(libraryModule, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        lstrcpynW(name, L"Brindlewick.dll", MAX_PATH);
        return;
    }
    const WCHAR *file = path;
    for (const WCHAR *c = path; *c; ++c)
        if (*c == L'\\' || *c == L'/')
            file = c + 1;
    lstrcpynW(name, file, MAX_PATH);
}

std::wstring Widen(const std::string &label, int depth) {
    std::wstring line(static_cast<size_t>(depth < 20 ? depth : 20) * 4, L' ');
    for (size_t i = 0; i < label.size() && i < labelRoom; ++i)
        line += static_cast<unsigned char>(label[i]) < 0x80 ? static_cast<WCHAR>(label[i]) : L'?';
    return line;
}

}  // namespace

LRESULT CALLBACK OutlinePanel::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const CREATESTRUCTW *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    OutlinePanel *self = reinterpret_cast<OutlinePanel *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->panel)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT OutlinePanel::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (list)
            MoveWindow(list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_TIMER:
        if (wParam == refreshTimer) {
            KillTimer(panel, refreshTimer);
            Refresh();
        }
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == listId && HIWORD(wParam) == LBN_DBLCLK)
            GoToSelected();
        return 0;
    case WM_VKEYTOITEM:
        if (LOWORD(wParam) == VK_RETURN) {
            GoToSelected();
            return -2;
        }
        return -1;
    case WM_NOTIFY: {
        const NMHDR *header = reinterpret_cast<const NMHDR *>(lParam);
        if (header && header->code == DMN_CLOSE) {
            shown = false;
            SendMessageW(host.handle, NPPM_SETMENUITEMCHECK, static_cast<WPARAM>(commandId), 0);
        }
        return 0;
    }
    default:
        return DefWindowProcW(panel, message, wParam, lParam);
    }
}

bool OutlinePanel::Create() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = static_cast<HINSTANCE>(libraryModule);
    windowClass.lpszClassName = panelClass;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);  // fails harmlessly when already registered
    panel = CreateWindowExW(0, panelClass, panelTitle, WS_CHILD | WS_CLIPCHILDREN, 0, 0, 250, 400, host.handle,
        nullptr, static_cast<HINSTANCE>(libraryModule), this);
    if (!panel)
        return false;
    list = CreateWindowExW(0, L"LISTBOX", L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT,
        0, 0, 250, 400, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(listId)),
        static_cast<HINSTANCE>(libraryModule), nullptr);
    if (list)
        SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    ReadModuleFileName(moduleName);
    dock = tTbData{};
    dock.hClient = panel;
    dock.pszName = panelTitle;
    dock.dlgID = menuOutline;
    dock.uMask = DWS_DF_CONT_RIGHT;
    dock.pszModuleName = moduleName;
    SendMessageW(host.handle, NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LPARAM>(&dock));
    // Editors before the message answer nothing and draw the panel light.
    SendMessageW(host.handle, NPPM_DARKMODESUBCLASSANDTHEME, dmfInit, reinterpret_cast<LPARAM>(panel));
    return true;
}

void OutlinePanel::SetShown(bool show) {
    shown = show;
    SendMessageW(host.handle, show ? NPPM_DMMSHOW : NPPM_DMMHIDE, 0, reinterpret_cast<LPARAM>(panel));
    SendMessageW(host.handle, NPPM_SETMENUITEMCHECK, static_cast<WPARAM>(commandId), show ? 1 : 0);
}

void OutlinePanel::Toggle(const HostWindow &hostWindow, int command) {
    host = hostWindow;
    commandId = command;
    if (!panel && (!host.handle || !Create()))
        return;
    SetShown(!shown);
    if (shown)
        Refresh();
}

void OutlinePanel::Schedule() {
    if (panel && shown)
        SetTimer(panel, refreshTimer, refreshDelay, nullptr);
}

void OutlinePanel::FollowDarkMode() {
    if (panel)
        SendMessageW(host.handle, NPPM_DARKMODESUBCLASSANDTHEME, dmfHandleChange, reinterpret_cast<LPARAM>(panel));
}

void OutlinePanel::Close() {
    if (panel)
        DestroyWindow(panel);
    panel = nullptr;
    list = nullptr;
    shown = false;
    positions.clear();
}

void OutlinePanel::Refresh() {
    if (!list)
        return;
    const EditorView view = host.GetCurrentScintilla();
    IDocument *document = view.handle ? AskViewDocument(view).document : nullptr;
    std::vector<OutlineEntry> entries;
    if (document) {
        try {
            entries = OutlineEntries(ReadPageDefinitions(document));
        } catch (...) {
            entries.clear();
        }
    }
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    positions.clear();
    for (const OutlineEntry &entry : entries) {
        const std::wstring line = Widen(entry.label, entry.depth);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        positions.push_back(entry.position);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void OutlinePanel::GoToSelected() {
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= positions.size())
        return;
    const EditorView view = host.GetCurrentScintilla();
    view.Send(SCI_GOTOPOS, static_cast<WPARAM>(positions[static_cast<size_t>(index)]));
    view.Send(SCI_GRABFOCUS);
}

#else

void OutlinePanel::Toggle(const HostWindow &, int) {}
void OutlinePanel::Schedule() {}
void OutlinePanel::FollowDarkMode() {}
void OutlinePanel::Close() {}

#endif
