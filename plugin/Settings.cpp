#include "plugin/Settings.h"

#include "plugin/FileBytes.h"

#include <cstring>
#include <memory>

const WCHAR settingsFileName[] = WIDE_TEXT("Brindlewick.ini");

namespace {

// A settings file is a few lines; anything larger is not one of ours.
const size_t sizeLimit = 16 * 1024;

struct Switch {
    const char *name;
    bool AssistSettings::*field;
};

const Switch switches[] = {
    {"HighlightMatchingTags", &AssistSettings::matchTags},
    {"CloseTagsAutomatically", &AssistSettings::closeTags},
    {"CompletionLists", &AssistSettings::completionLists},
    {"CallTips", &AssistSettings::callTips},
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// [first, last) without blanks at either end.
void Trim(const char *&first, const char *&last) {
    while (first < last && IsBlank(*first))
        ++first;
    while (last > first && IsBlank(last[-1]))
        --last;
}

void ParseLine(const char *first, const char *last, AssistSettings &values) {
    const char *equals = static_cast<const char *>(std::memchr(first, '=', static_cast<size_t>(last - first)));
    if (!equals)
        return;
    const char *nameFirst = first, *nameLast = equals;
    const char *valueFirst = equals + 1, *valueLast = last;
    Trim(nameFirst, nameLast);
    Trim(valueFirst, valueLast);
    if (valueLast - valueFirst != 1 || (*valueFirst != '0' && *valueFirst != '1'))
        return;
    const size_t nameLength = static_cast<size_t>(nameLast - nameFirst);
    for (const Switch &item : switches) {
        if (std::strlen(item.name) == nameLength && std::memcmp(item.name, nameFirst, nameLength) == 0)
            values.*item.field = *valueFirst == '1';
    }
}

bool WriteWhole(HANDLE file, const std::string &text) {
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

}  // namespace

AssistSettings ParseSettings(const char *text, size_t length) {
    AssistSettings values;
    if (!text)
        return values;
    const char *end = text + length;
    const char *line = text;
    while (line < end) {
        const char *next = line;
        while (next < end && *next != '\n' && *next != '\r')
            ++next;
        ParseLine(line, next, values);
        line = next + 1;
    }
    return values;
}

std::string FormatSettings(const AssistSettings &values) {
    std::string text = "[Brindlewick]\r\n";
    for (const Switch &item : switches) {
        text += item.name;
        text += values.*item.field ? "=1\r\n" : "=0\r\n";
    }
    return text;
}

AssistSettings ReadSettingsFile(const WideText &folder) {
    if (folder.empty())
        return AssistSettings();
    std::string bytes;
    if (!ReadFileStart(InFolder(folder, settingsFileName), sizeLimit, bytes) || bytes.size() > sizeLimit)
        return AssistSettings();
    return ParseSettings(bytes.data(), bytes.size());
}

bool WriteSettingsFile(const WideText &folder, const AssistSettings &values) {
    if (folder.empty())
        return false;
    const WideText path = InFolder(folder, settingsFileName);
    const WideText temporary = path + temporarySuffix;
    // A leftover of an interrupted write, or a link put there, goes first:
    // the new file is made only where nothing is.
    DeleteFileW(temporary.c_str());
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteWhole(file, FormatSettings(values));
    // Closing writes what is still buffered, so it can fail on a full disk too.
    if (!CloseHandle(file))
        ok = false;
    if (ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}
