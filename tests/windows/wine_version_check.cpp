// The DLL's version as the editor's plug-in manager and the plug-in list's
// validation read it: GetFileVersionInfoW and VerQueryValueW on the file,
// which must report the build's one version, filled out to four numbers, in
// the fixed part and in the texts, with the names the resource promises.
//
// The same for the resource built with the version 1.2.3.4 in
// DLL-DIRECTORY\version-probe, whose four numbers all differ.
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

// What one DLL's resource must say.
struct Expected {
    std::string four;
    std::wstring text, author, copyright;
};

void CheckVersions(const std::wstring &dll, const Expected &expected) {
    const std::string label = "[" + Narrow(dll) + "] ";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(dll.c_str(), &ignored);
    Check(size > 0, label + "GetFileVersionInfoSizeW finds version information");
    if (size == 0)
        return;
    std::vector<BYTE> info(size);
    Check(GetFileVersionInfoW(dll.c_str(), 0, size, info.data()) != 0, label + "GetFileVersionInfoW");

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedSize = 0;
    const bool hasFixed = VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixedSize) &&
                          fixed && fixedSize >= sizeof(VS_FIXEDFILEINFO);
    Check(hasFixed && fixed->dwSignature == VS_FFI_SIGNATURE, label + "the fixed part is there");
    if (hasFixed) {
        const std::string file = Four(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        const std::string product = Four(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        Check(file == expected.four, label + "file version " + file + " is " + expected.four);
        Check(product == expected.four, label + "product version " + product + " is " + expected.four);
        Check(fixed->dwFileType == VFT_DLL, label + "the file is a DLL");
    }

    const struct {
        const wchar_t *name;
        std::wstring expected;
    } texts[] = {
        {L"FileVersion", Widen(expected.four, CP_UTF8)},
        {L"ProductVersion", expected.text},
        {L"ProductName", L"Brindlewick"},
        {L"OriginalFilename", L"Brindlewick.dll"},
        {L"CompanyName", expected.author},
        {L"LegalCopyright", expected.copyright},
    };
    for (const auto &text : texts) {
        const std::wstring found = Text(info, text.name);
        Check(found == text.expected, label + Narrow(text.name) + " is \"" + Narrow(found) + "\"");
    }
    Check(!Text(info, L"FileDescription").empty(), label + "FileDescription: " + Narrow(Text(info, L"FileDescription")));
}

}  // namespace

int main(int argc, char **argv) {
    const std::wstring directory = Widen(argc > 1 ? argv[1] : ".", CP_UTF8);
    CheckVersions(directory + L"\\Brindlewick.dll",
        Expected{BRINDLEWICK_VERSION_FOUR, Widen(BRINDLEWICK_VERSION_TEXT, CP_UTF8),
                 Widen(BRINDLEWICK_AUTHOR_TEXT, CP_UTF8), Widen(BRINDLEWICK_COPYRIGHT_TEXT, CP_UTF8)});
    // The same resource built with 1.2.3.4 (tests/windows/version-probe), whose
    // fields all differ: the numbers must come out in their places.
    CheckVersions(directory + L"\\version-probe\\Brindlewick.dll",
        Expected{"1.2.3.4", L"1.2.3.4", L"the probe's author", L"the probe's copyright"});

    std::printf("%s: %d failure(s)\n", failures ? "FAILED" : "passed", failures);
    return failures ? 1 : 0;
}
