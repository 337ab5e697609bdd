/*
 * Makes the temporary names for a target and creates the first one it can, deleting a file only
 * when the caller's rule claims it.
 */
#include "plugin/TemporaryFile.h"

void TemporaryNames(const WideText &target, WideText (&names)[temporaryNameCount]) {
    names[0] = target + temporarySuffix;
    // One character holds the index, so temporaryNameCount may be at most 10.
    for (int i = 1; i < temporaryNameCount; ++i)
        names[i] = target + WIDE_TEXT('.') + static_cast<WCHAR>(WIDE_TEXT('0') + i) + temporarySuffix;
}

HANDLE CreateTemporary(const WideText (&names)[temporaryNameCount], LeftoverRule &rule, int &used) {
    for (used = 0; used < temporaryNameCount; ++used) {
        if (rule.IsOurLeftover(names[used]))
            DeleteFileW(names[used].c_str());
        HANDLE out = CreateFileW(names[used].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
            nullptr);
        if (out != INVALID_HANDLE_VALUE)
            return out;
    }
    return INVALID_HANDLE_VALUE;
}
