// The stand-ins for the Windows functions that let a host on this system drive
// the library: window procedures behind handles, 1252 case mapping, UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/WinApi.h"

#if !defined(_WIN32)

namespace {

// A handle here is the bare address of this struct, and SetWindowLongW replaces the procedure
// through it, so procedure has to stay the first member.
struct Window {
    WNDPROC procedure;
    int calls = 0;
};

LRESULT Answer42(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static_cast<Window *>(window)->calls++;
    return 42 + static_cast<LRESULT>(message + wParam + lParam);
}

LRESULT Answer7(HWND, UINT, WPARAM, LPARAM) {
    return 7;
}

TEST(WindowsStandIn, MessagesReachTheProcedureBehindTheHandle) {
    Window window{Answer42};
    // 42 + 1 + 2 + 3 = 48 shows that the message and both parameters arrive; a null handle answers
    // 0.
    EXPECT_EQ(SendMessageW(&window, 1, 2, 3), 48);
    EXPECT_EQ(window.calls, 1);
    EXPECT_EQ(SendMessageW(nullptr, 1, 2, 3), 0);
    EXPECT_TRUE(IsWindowUnicode(&window));
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"title", MB_OK), IDOK);
}

TEST(WindowsStandIn, SubclassingSwapsAndRestoresTheProcedure) {
    Window window{Answer42};
    LONG_PTR old = SetWindowLongW(&window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Answer7));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(old), &Answer42);
    EXPECT_EQ(SendMessageW(&window, 0, 0, 0), 7);
    // CallWindowProc runs the procedure it is given, not the installed Answer7, which is how a
    // subclass passes messages on.
    EXPECT_EQ(CallWindowProcW(reinterpret_cast<WNDPROC>(old), &window, 0, 0, 0), 42);
    EXPECT_EQ(CallWindowProcA(reinterpret_cast<WNDPROC>(old), &window, 1, 0, 0), 43);
    SetWindowLongA(&window, GWL_WNDPROC, old);
    EXPECT_EQ(SendMessageW(&window, 0, 0, 0), 42);
    EXPECT_EQ(SetWindowLongW(&window, -21, 0), 0) << "only the procedure can be set";
    EXPECT_EQ(window.procedure, &Answer42);
}

TEST(WindowsStandIn, CaseMappingFollowsCodePage1252) {
    // 0xD7 and 0xF7 lie among the letters but have no case. 0xFF maps up to 0x9F, not to 0xDF, so
    // both last bytes end as 0x9F.
    char text[] = "AZaz09 \xC0\xDE\xD7\xE0\xFE\xF7\x8A\x9F\xFF";
    CharLowerA(text);
    EXPECT_EQ(std::string(text), "azaz09 \xE0\xFE\xD7\xE0\xFE\xF7\x9A\xFF\xFF");
    CharUpperA(text);
    EXPECT_EQ(std::string(text), "AZAZ09 \xC0\xDE\xD7\xC0\xDE\xF7\x8A\x9F\x9F");
}

TEST(WindowsStandIn, WideTextBecomesUtf8MeasuredFirst) {
    const WCHAR wide[] = u"C:\\Users\\J\u00F6rg\\\u65E5\U0001F600";
    // The length -1 takes the text with its terminator, and a null buffer of size 0 only measures:
    // 22 bytes plus the NUL give 23.
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    const std::string expected = "C:\\Users\\J\xC3\xB6rg\\\xE6\x97\xA5\xF0\x9F\x98\x80";
    EXPECT_EQ(needed, static_cast<int>(expected.size()) + 1);
    std::string buffer(needed, 'x');
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, &buffer[0], needed, nullptr, nullptr), needed);
    EXPECT_EQ(buffer, expected + '\0');
    // A buffer one byte short gives 0, not the length of a cut text.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, &buffer[0], needed - 1, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(1252, 0, wide, -1, nullptr, 0, nullptr, nullptr), 0);
}

}  // namespace

#endif
