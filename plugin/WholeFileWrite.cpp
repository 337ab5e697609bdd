#include "plugin/WholeFileWrite.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const DWORD copyBlockSize = 64 * 1024;

// Names the temporary file may take, tried in turn: whatever holds the first
// name and is not a leftover of ours (a folder, someone else's file, a link)
// only moves the write on to the next.
const int temporaryNameCount = 4;

void TemporaryNames(const WideText &target, WideText (&names)[temporaryNameCount]) {
    names[0] = target + temporarySuffix;
    for (int i = 1; i < temporaryNameCount; ++i)
        names[i] = target + WIDE_TEXT('.') + static_cast<WCHAR>(WIDE_TEXT('0') + i) + temporarySuffix;
}

// Whether the file named leftover holds some of the source's first bytes and
// nothing else: what an interrupted write leaves. Only that is deleted. Under
// Wine a link to a file looks like the file itself and deleting it deletes
// what it leads to, so a name's being taken proves nothing; the bytes do.
bool IsPartialCopy(const WideText &leftover, ByteSource &source, char *block) {
    HANDLE left = CreateFileW(leftover.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (left == INVALID_HANDLE_VALUE)
        return false;
    if (!source.Restart()) {
        CloseHandle(left);
        return false;
    }
    char *const other = block + copyBlockSize;
    bool partial = false;
    for (;;) {
        DWORD got = 0, expected = 0;
        if (!ReadFile(left, block, copyBlockSize, &got, nullptr)) {
            partial = false;
            break;
        }
        if (got == 0)
            break;
        if (!source.Read(other, got, expected) || expected != got || std::memcmp(block, other, got) != 0) {
            partial = false;
            break;
        }
        partial = true;
    }
    CloseHandle(left);
    return partial;
}

// A temporary file that did not exist before this call, or failure. Creating
// only a new file means that nothing already there, a link above all, is ever
// written through. No sharing: a second editor starting at the same moment
// cannot write into it.
HANDLE CreateTemporary(const WideText (&names)[temporaryNameCount], ByteSource &source, char *block, int &used) {
    for (used = 0; used < temporaryNameCount; ++used) {
        if (IsPartialCopy(names[used], source, block))
            DeleteFileW(names[used].c_str());
        HANDLE out = CreateFileW(names[used].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
            nullptr);
        if (out != INVALID_HANDLE_VALUE)
            return out;
    }
    return INVALID_HANDLE_VALUE;
}

bool CopyBlocks(ByteSource &source, HANDLE out, char *block) {
    if (!source.Restart())
        return false;
    for (;;) {
        DWORD got = 0;
        if (!source.Read(block, copyBlockSize, got))
            return false;
        if (got == 0)
            return true;
        DWORD put = 0;
        if (!WriteFile(out, block, got, &put, nullptr) || put != got)
            return false;
    }
}

}  // namespace

FileBytes::~FileBytes() {
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

bool FileBytes::Restart() {
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        nullptr);
    return file != INVALID_HANDLE_VALUE;
}

bool FileBytes::Read(char *block, DWORD size, DWORD &got) {
    got = 0;
    return file != INVALID_HANDLE_VALUE && ReadFile(file, block, size, &got, nullptr);
}

bool TextBytes::Restart() {
    at = 0;
    return true;
}

bool TextBytes::Read(char *block, DWORD size, DWORD &got) {
    got = static_cast<DWORD>(std::min<size_t>(size, text.size() - at));
    std::memcpy(block, text.data() + at, got);
    at += got;
    return true;
}

bool WriteWholeFile(ByteSource &source, const WideText &target, ExistingTarget existing) {
    // Two blocks: a leftover is compared with the source block by block.
    std::unique_ptr<char[]> block(new char[2 * copyBlockSize]);
    WideText temporaries[temporaryNameCount];
    TemporaryNames(target, temporaries);
    if (!source.Restart())
        return false;
    int used = 0;
    HANDLE out = CreateTemporary(temporaries, source, block.get(), used);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    bool ok = CopyBlocks(source, out, block.get());
    // Closing writes what is still buffered, so it can fail on a full disk too.
    if (!CloseHandle(out))
        ok = false;
    const WCHAR *const from = temporaries[used].c_str();
    if (ok && (existing == ExistingTarget::Replace ? MoveFileExW(from, target.c_str(), MOVEFILE_REPLACE_EXISTING)
                                                   : MoveFileW(from, target.c_str())))
        return true;
    DeleteFileW(from);
    return false;
}
