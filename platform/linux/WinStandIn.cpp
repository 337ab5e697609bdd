// Stand-ins for the Windows functions on other systems (see platform/WinApi.h).
#include "platform/WinApi.h"

namespace {

// The window object's first member is its procedure.
WNDPROC &ProcedureOf(HWND window) {
    return *static_cast<WNDPROC *>(window);
}

LONG_PTR SwapWindowProcedure(HWND window, int index, LONG_PTR value) {
    if (!window || index != GWL_WNDPROC)
        return 0;
    WNDPROC old = ProcedureOf(window);
    ProcedureOf(window) = reinterpret_cast<WNDPROC>(value);
    return reinterpret_cast<LONG_PTR>(old);
}

// Windows-1252: the letters above 127 pair up 32 apart, except for the
// Latin-Extended ones at 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E and 0x9F/0xFF.
unsigned char LowerOf(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

unsigned char UpperOf(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

template <typename Map>
char *MapText(char *text, Map map) {
    for (char *p = text; p && *p; ++p)
        *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
    return text;
}

// Appends the UTF-8 form of one code point; answers the number of bytes.
int EncodeUtf8(uint32_t code, char *out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window || !ProcedureOf(window))
        return 0;
    return ProcedureOf(window)(window, message, wParam, lParam);
}

LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value) {
    return SwapWindowProcedure(window, index, value);
}

LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value) {
    return SwapWindowProcedure(window, index, value);
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

BOOL IsWindowUnicode(HWND) {
    return 1;
}

int MessageBoxW(HWND, const WCHAR *, const WCHAR *, UINT) {
    return IDOK;
}

char *CharLowerA(char *text) {
    return MapText(text, LowerOf);
}

char *CharUpperA(char *text) {
    return MapText(text, UpperOf);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR *wide, int wideLength, char *bytes, int byteLength,
                        const char *, BOOL *) {
    if (codePage != CP_UTF8 || !wide)
        return 0;
    if (wideLength < 0) {
        // Measure up to and including the terminator.
        wideLength = 0;
        while (wide[wideLength])
            ++wideLength;
        ++wideLength;
    }
    int written = 0;
    for (int i = 0; i < wideLength; ++i) {
        uint32_t code = wide[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wideLength && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate
        }
        char encoded[4];
        const int size = EncodeUtf8(code, encoded);
        if (byteLength > 0) {
            if (written + size > byteLength)
                return 0;  // the buffer is too small, as Windows reports it
            for (int k = 0; k < size; ++k)
                bytes[written + k] = encoded[k];
        }
        written += size;
    }
    return written;
}
