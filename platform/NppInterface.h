// The host editor's plug-in records and the messages the plug-in sends or
// receives, with the numbers the host uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WinApi.h"

struct NppData {
    HWND _nppHandle;
    HWND _scintillaMainHandle;
    HWND _scintillaSecondHandle;
};

typedef void (*PFUNCPLUGINCMD)();

struct ShortcutKey {
    bool _isCtrl;
    bool _isAlt;
    bool _isShift;
    unsigned char _key;
};

enum : int { menuItemSize = 64 };

struct FuncItem {
    WCHAR _itemName[menuItemSize];
    PFUNCPLUGINCMD _pFunc;
    int _cmdID;
    bool _init2Check;
    ShortcutKey *_pShKey;
};

struct Sci_NotifyHeader {
    HWND hwndFrom;
    uintptr_t idFrom;
    unsigned int code;
};

// Positions, lengths and line numbers are pointer-sized, as in every editor
// this plug-in serves: on 32-bit they are as wide as int, and on 64-bit an int
// there would put every later field, the typed character first, at the
// wrong place.
struct SCNotification {
    Sci_NotifyHeader nmhdr;
    intptr_t position;
    int ch;
    int modifiers;
    int modificationType;
    const char *text;
    intptr_t length;
    intptr_t linesAdded;
    int message;
    uintptr_t wParam;
    intptr_t lParam;
    intptr_t line;
    int foldLevelNow;
    int foldLevelPrev;
    int margin;
    int listType;
    int x;
    int y;
    int token;
    intptr_t annotationLinesAdded;
    int updated;
};

static_assert(offsetof(SCNotification, ch) == (sizeof(void *) == 8 ? 32 : 16),
              "the typed character lies where the editor puts it");

// Messages to the host window.
enum : unsigned int {
    NPPM_GETCURRENTSCINTILLA = 2028,
    NPPM_GETCURRENTLANGTYPE = 2029,
    NPPM_SETMENUITEMCHECK = 2064,
    NPPM_GETPLUGINSCONFIGDIR = 2070,
    NPPM_GETCURRENTBUFFERID = 2084,
    NPPM_GETLANGUAGENAME = 2107,
    NPPM_ALLOCATEINDICATOR = 2137,
    // From 8.3.3 on: the editor's default background, a COLORREF (0x00BBGGRR).
    NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR = 2115,
    // From 8.4.1 on: nonzero in dark mode.
    NPPM_ISDARKMODEENABLED = 2131,
    // A text into a field of the status bar (wParam, STATUSBAR_DOC_TYPE the first).
    NPPM_SETSTATUSBAR = 2048,
    // Opens a file (lParam, wide path) or switches to it when open; nonzero on success.
    NPPM_DOOPEN = 2101,
    // The current document's folder into a wide buffer of wParam characters.
    NPPM_GETCURRENTDIRECTORY = 4026,
};

enum : int { STATUSBAR_DOC_TYPE = 0 };

// The docking manager: a plug-in's panel registered once, then shown and hidden.
enum : unsigned int {
    NPPM_DMMSHOW = 2054,
    NPPM_DMMHIDE = 2055,
    NPPM_DMMREGASDCKDLG = 2057,
    // Themes a window and its children as the editor's own (wParam: what to do).
    NPPM_DARKMODESUBCLASSANDTHEME = 2136,
};
enum : unsigned long {
    dmfInit = 0x0000000BUL,
    dmfHandleChange = 0x0000000CUL,
};
// The panel's container, in the top nibble of tTbData::uMask.
enum : unsigned int { DWS_DF_CONT_RIGHT = 1u << 28 };
// WM_NOTIFY code the docking manager sends a panel whose close box was clicked.
enum : unsigned int { DMN_CLOSE = 1051 };

#if defined(_WIN32)
struct tTbData {
    HWND hClient;
    const WCHAR *pszName;
    int dlgID;  // the index of the menu command that shows the panel
    UINT uMask;
    HICON hIconTab;
    const WCHAR *pszAddInfo;
    RECT rcFloat;
    int iPrevCont;
    const WCHAR *pszModuleName;  // the plug-in's file name
};
#endif

// Notifications from the host window.
enum : unsigned int {
    NPPN_READY = 1001,
    NPPN_SHUTDOWN = 1009,
    NPPN_BUFFERACTIVATED = 1010,
    NPPN_LANGCHANGED = 1011,
    NPPN_DARKMODECHANGED = 1027,
    // From 8.6.5 on, instead of a modification per change (Replace All).
    NPPN_GLOBALMODIFIED = 1030,
};

// The host's language type of the first external lexer in the editors of the
// first lexer interface; later editors number them from higher (8.3.3: 86)
// and are asked for the language's name instead.
enum : int { L_EXTERNAL = 56 };

// Messages to an editing view, and its character notification.
enum : unsigned int {
    SCI_INSERTTEXT = 2003,
    SCI_GETLENGTH = 2006,
    SCI_GETCHARAT = 2007,
    SCI_GETCURRENTPOS = 2008,
    SCI_GOTOPOS = 2025,
    SCI_GETSTYLEAT = 2010,
    SCI_GETSTYLEDTEXT = 2015,  // asked by no one: its range record's layout differs by editor
    SCI_BEGINUNDOACTION = 2078,
    SCI_ENDUNDOACTION = 2079,
    SCI_GETLINESTATE = 2093,
    SCI_AUTOCSHOW = 2100,
    SCI_AUTOCCANCEL = 2101,
    SCI_AUTOCACTIVE = 2102,
    SCI_AUTOCPOSSTART = 2103,
    SCI_AUTOCSETSEPARATOR = 2106,
    SCI_AUTOCGETSEPARATOR = 2107,
    SCI_AUTOCSETIGNORECASE = 2115,
    SCI_GETTEXTRANGE = 2162,  // likewise
    SCI_LINEFROMPOSITION = 2166,
    SCI_POSITIONFROMLINE = 2167,
    SCI_GETLINEENDPOSITION = 2136,
    SCI_GRABFOCUS = 2400,
    SCI_UNDO = 2176,
    SCI_CALLTIPSHOW = 2200,
    SCI_CALLTIPCANCEL = 2201,
    SCI_CALLTIPACTIVE = 2202,
    SCI_CALLTIPPOSSTART = 2203,
    SCI_CALLTIPSETHLT = 2204,
    SCI_GETFOLDPARENT = 2225,
    SCI_WORDSTARTPOSITION = 2266,
    SCI_INDICSETSTYLE = 2080,
    SCI_INDICGETSTYLE = 2081,
    SCI_INDICSETFORE = 2082,
    SCI_INDICGETFORE = 2083,
    SCI_INDICSETUNDER = 2510,
    SCI_INDICGETUNDER = 2511,
    SCI_INDICSETALPHA = 2523,
    SCI_INDICGETALPHA = 2524,
    SCI_INDICSETOUTLINEALPHA = 2558,
    SCI_INDICGETOUTLINEALPHA = 2559,
    SCI_SETINDICATORCURRENT = 2500,
    SCI_INDICATORFILLRANGE = 2504,
    SCI_INDICATORCLEARRANGE = 2505,
    SCI_INDICATORALLONFOR = 2506,
    SCI_INDICATORVALUEAT = 2507,
    SCI_COLOURISE = 4003,
    SCI_PRIVATELEXERCALL = 4013,
    SCN_CHARADDED = 2001,
    SCN_UPDATEUI = 2007,
    SCN_MODIFIED = 2008,
    SCN_CALLTIPCLICK = 2021,
};

// The target and the selections: text replaced through the target is not
// recorded by the editor's macro recorder (SCI_INSERTTEXT and
// SCI_REPLACESEL are), and every caret of a multiple selection is asked for.
enum : unsigned int {
    SCI_SETTARGETSTART = 2190,
    SCI_GETTARGETSTART = 2191,
    SCI_SETTARGETEND = 2192,
    SCI_GETTARGETEND = 2193,
    SCI_REPLACETARGET = 2194,
    SCI_GETSELECTIONS = 2570,
    SCI_GETSELECTIONNCARET = 2577,
    SCI_STARTRECORD = 3001,
    SCI_STOPRECORD = 3002,
};

// SCNotification::modificationType of SCN_MODIFIED: the text changed.
enum : int {
    SC_MOD_INSERTTEXT = 1,
    SC_MOD_DELETETEXT = 2,
};

// SCNotification::updated of SCN_UPDATEUI: what changed.
enum : int {
    SC_UPDATE_CONTENT = 1,
    SC_UPDATE_SELECTION = 2,
};

