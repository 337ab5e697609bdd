// The DLL's version as the editor's plug-in manager and the plug-in list's
// validation read it: GetFileVersionInfoW and VerQueryValueW on the file,
// which must report the build's one version, filled out to four numbers, in
// the fixed part and in the texts, with the names the resource promises.
//
// Usage: wine_version_check.exe [DLL-DIRECTORY]   Exits 0 when every check holds.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BrindlewickVersion.h"
#include "tests/windows/WineCheck.h"

namespace {

// A text of the U.S. English, Unicode table, or empty.
std::wstring Text(const std::vector<BYTE> &info, const wchar_t *name) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || !value || length == 0)
        return std::wstring();
    const wchar_t *text = static_cast<const wchar_t *>(value);
    return std::wstring(text, length > 0 && text[length - 1] == 0 ? length - 1 : length);
}

std::string Four(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) + "." +
           std::to_string(LOWORD(low));
}

}  // namespace

int main(int argc, char **argv) {
    const std::wstring dll = Widen(argc > 1 ? argv[1] : ".", CP_UTF8) + L"\\Brindlewick.dll";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(dll.c_str(), &ignored);
    Check(size > 0, "GetFileVersionInfoSizeW finds version information in " + Narrow(dll));
    if (size == 0) {
        std::printf("FAILED: %d failure(s)\n", failures);
        return 1;
    }
    std::vector<BYTE> info(size);
    Check(GetFileVersionInfoW(dll.c_str(), 0, size, info.data()) != 0, "GetFileVersionInfoW");

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedSize = 0;
    const bool hasFixed = VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixedSize) &&
                          fixed && fixedSize >= sizeof(VS_FIXEDFILEINFO);
    Check(hasFixed && fixed->dwSignature == VS_FFI_SIGNATURE, "the fixed part is there");
    if (hasFixed) {
        const std::string file = Four(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        const std::string product = Four(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        Check(file == BRINDLEWICK_VERSION_FOUR, "file version " + file + " is " BRINDLEWICK_VERSION_FOUR);
        Check(product == BRINDLEWICK_VERSION_FOUR, "product version " + product + " is " BRINDLEWICK_VERSION_FOUR);
        Check(fixed->dwFileType == VFT_DLL, "the file is a DLL");
    }

    const struct {
        const wchar_t *name;
        std::wstring expected;
    } texts[] = {
        {L"FileVersion", Widen(BRINDLEWICK_VERSION_FOUR, CP_UTF8)},
        {L"ProductVersion", Widen(BRINDLEWICK_VERSION_TEXT, CP_UTF8)},
        {L"ProductName", L"Brindlewick"},
        {L"OriginalFilename", L"Brindlewick.dll"},
        {L"CompanyName", Widen(BRINDLEWICK_AUTHOR_TEXT, CP_UTF8)},
        {L"LegalCopyright", Widen(BRINDLEWICK_COPYRIGHT_TEXT, CP_UTF8)},
    };
    for (const auto &text : texts) {
        const std::wstring found = Text(info, text.name);
        Check(found == text.expected, Narrow(text.name) + " is \"" + Narrow(found) + "\"");
    }
    Check(!Text(info, L"FileDescription").empty(), "FileDescription: " + Narrow(Text(info, L"FileDescription")));

    std::printf("%s: %d failure(s)\n", failures ? "FAILED" : "passed", failures);
    return failures ? 1 : 0;
}
