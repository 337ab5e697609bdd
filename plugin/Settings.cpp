/*
 * Turns the assistant's settings into a short ini text and back, and changes one of them in the
 * file at a time. Reading starts from a default AssistSettings and lets each line that parses
 * overwrite one field. A change reads the file afresh, alters one field, formats the whole text
 * again and hands it to WriteWholeFile, which puts it in place through a temporary file. The same
 * tables drive parsing, formatting and the check for leftovers, so the three agree on names and
 * words.
 */
#include "plugin/Settings.h"

#include <cstring>
#include <memory>

#include "plugin/FileStart.h"
#include "plugin/TemporaryFile.h"
#include "plugin/WholeFileWrite.h"

const WCHAR settingsFileName[] = WIDE_TEXT("Brindlewick.ini");

const DWORD settingsSizeLimit = 16 * 1024;

namespace {

struct Switch {
    const char *name;
    bool AssistSettings::*field;
};

// A row here is enough to have a switch parsed, written and tried by the leftover check. Renaming
// one makes the line in existing files ignored.
const Switch switches[] = {
    {"HighlightMatchingTags", &AssistSettings::matchTags},
    {"CloseTagsAutomatically", &AssistSettings::closeTags},
    {"CompletionLists", &AssistSettings::completionLists},
    {"CallTips", &AssistSettings::callTips},
};
const int switchCount = sizeof switches / sizeof switches[0];

// The switches as the bits of a number, the first switch the lowest.
AssistSettings ValuesOf(int bits) {
    // With bits 5, binary 0101, matchTags and completionLists are on and the other two off; the
    // engine keeps its default.
    AssistSettings values;
    for (int i = 0; i < switchCount; ++i)
        values.*switches[i].field = (bits >> i & 1) != 0;
    return values;
}

// The engines written for: "Engine=" and one of these words.
const char engineKey[] = "Engine";
const struct {
    const char *word;
    TargetEngine engine;
} engineWords[] = {
    {"Both", TargetEngine::Both},
    {"ColdFusion", TargetEngine::ColdFusion},
    {"Lucee", TargetEngine::Lucee},
};

bool Equals(const char *first, const char *last, const char *word) {
    const size_t length = static_cast<size_t>(last - first);
    // The lengths are compared first, as [first, last) has no terminator to stop at. Case counts.
    return std::strlen(word) == length && std::memcmp(word, first, length) == 0;
}

// A word that names none of them leaves the engines as they were.
void ParseEngine(const char *first, const char *last, AssistSettings &values) {
    for (const auto &item : engineWords)
        if (Equals(first, last, item.word))
            values.engine = item.engine;
}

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
    // Only the first '=' splits the line: "CallTips = 1" gives CallTips and 1, while
    // "CallTips=1=0" gives the value "1=0", which is ignored below.
    const char *nameFirst = first, *nameLast = equals;
    const char *valueFirst = equals + 1, *valueLast = last;
    Trim(nameFirst, nameLast);
    Trim(valueFirst, valueLast);
    if (Equals(nameFirst, nameLast, engineKey)) {
        ParseEngine(valueFirst, valueLast, values);
        return;
    }
    // The length test comes first, so an empty value is not dereferenced; "10" or "true" leaves
    // the field as it was.
    if (valueLast - valueFirst != 1 || (*valueFirst != '0' && *valueFirst != '1'))
        return;
    const size_t nameLength = static_cast<size_t>(nameLast - nameFirst);
    for (const Switch &item : switches) {
        if (std::strlen(item.name) == nameLength && std::memcmp(item.name, nameFirst, nameLength) == 0)
            values.*item.field = *valueFirst == '1';
    }
}

enum class FileRead { missing, read, unreadable };

// The file's switches into values (the defaults for what it does not say);
// unreadable when something is there that cannot be read whole: a folder,
// a file above the size limit, a read error.
FileRead ReadSettingsInto(const WideText &path, AssistSettings &values) {
    std::string bytes;
    // The two failures differ for a writer: a missing file may be created, an unreadable one must
    // not be replaced.
    if (!ReadFileStart(path, settingsSizeLimit, bytes))
        return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? FileRead::missing : FileRead::unreadable;
    if (bytes.size() > settingsSizeLimit)
        return FileRead::unreadable;
    values = ParseSettings(bytes.data(), bytes.size());
    return FileRead::read;
}

// What an interrupted write of ours leaves: the start of the text of some
// four switches and engines, and nothing else.
class SettingsLeftoverRule : public LeftoverRule {
public:
    bool IsOurLeftover(const WideText &name) override {
        HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        char bytes[leftoverRoom];
        DWORD length = 0, got = 0;
        bool ok = true;
        do {
            ok = ReadFile(file, bytes + length, leftoverRoom - length, &got, nullptr) != 0;
            length += got;
        } while (ok && got > 0 && length < leftoverRoom);
        // Closed before the verdict: the handle does not share deletion, so CreateTemporary could
        // not delete the file while it is open.
        CloseHandle(file);
        // An empty file proves nothing. The longest text FormatSettings makes is 116 bytes, so a
        // full buffer of 256 cannot be the start of one.
        if (!ok || length == 0 || length == leftoverRoom)
            return false;
        // Four switches and three engines give 16 * 3 = 48 texts. The bytes must match the start
        // of one, or the whole of it when only the rename was left undone.
        for (int bits = 0; bits < 1 << switchCount; ++bits) {
            AssistSettings values = ValuesOf(bits);
            for (const auto &item : engineWords) {
                values.engine = item.engine;
                const std::string text = FormatSettings(values);
                if (length <= text.size() && std::memcmp(text.data(), bytes, length) == 0)
                    return true;
            }
        }
        return false;
    }

private:
    // Room for the longest text written and one byte more.
    static const DWORD leftoverRoom = 256;
};

}  // namespace

AssistSettings ParseSettings(const char *text, size_t length) {
    AssistSettings values;
    if (!text)
        return values;
    const char *end = text + length;
    const char *line = text;
    while (line < end) {
        const char *next = line;
        // A "\r\n" ends two lines, the second empty, which ParseLine ignores for want of '='.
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
    for (const auto &item : engineWords)
        if (item.engine == values.engine) {
            text += engineKey;
            text += '=';
            text += item.word;
            text += "\r\n";
        }
    return text;
}

AssistSettings ReadSettingsFile(const WideText &folder) {
    AssistSettings values;
    if (!folder.empty())
        ReadSettingsInto(InFolder(folder, settingsFileName), values);
    return values;
}

bool WriteSettingsFile(const WideText &folder, const AssistSettings &values) {
    if (folder.empty())
        return false;
    const std::string text = FormatSettings(values);
    TextBytes source(text);
    // The leftover may come from a write of other values, so comparing it with this text alone is
    // not enough: one holding CallTips=0 would not match a text with CallTips=1.
    SettingsLeftoverRule rule;
    return WriteWholeFile(source, InFolder(folder, settingsFileName), ExistingTarget::Replace, rule);
}

namespace {

// What the file holds at this moment, with one setting changed.
template <typename Change>
bool WriteOneSetting(const WideText &folder, Change change) {
    if (folder.empty())
        return false;
    AssistSettings values;
    // A missing file goes on with the defaults, so the first change writes out all the settings.
    // Lines the parser ignores are not carried over into the new text.
    if (ReadSettingsInto(InFolder(folder, settingsFileName), values) == FileRead::unreadable)
        return false;
    change(values);
    return WriteSettingsFile(folder, values);
}

}  // namespace

bool WriteSettingsSwitch(const WideText &folder, bool AssistSettings::*field, bool value) {
    return WriteOneSetting(folder, [field, value](AssistSettings &values) { values.*field = value; });
}

bool WriteSettingsEngine(const WideText &folder, TargetEngine engine) {
    return WriteOneSetting(folder, [engine](AssistSettings &values) { values.engine = engine; });
}
