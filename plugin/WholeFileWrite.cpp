#include "plugin/WholeFileWrite.h"

#include "plugin/TemporaryFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const DWORD copyBlockSize = 64 * 1024;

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

// A leftover of an interrupted write of the source, compared block by block.
class PartialCopyRule : public LeftoverRule {
public:
    PartialCopyRule(ByteSource &source, char *block) : source(source), block(block) {}
    bool IsOurLeftover(const WideText &name) override { return IsPartialCopy(name, source, block); }

private:
    ByteSource &source;
    char *block;
};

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

namespace {

// block holds copyBlockSize bytes: it is the callers', so that nothing
// allocates once a file is open but the temporary names, made first.
bool WriteThrough(ByteSource &source, const WideText &target, ExistingTarget existing, LeftoverRule &rule,
    char *block) {
    WideText temporaries[temporaryNameCount];
    TemporaryNames(target, temporaries);
    if (!source.Restart())
        return false;
    int used = 0;
    HANDLE out = CreateTemporary(temporaries, rule, used);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    bool ok = CopyBlocks(source, out, block);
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

}  // namespace

bool WriteWholeFile(ByteSource &source, const WideText &target, ExistingTarget existing) {
    // Two blocks: a leftover is compared with the source block by block.
    std::unique_ptr<char[]> block(new char[2 * copyBlockSize]);
    PartialCopyRule rule(source, block.get());
    return WriteThrough(source, target, existing, rule, block.get());
}

bool WriteWholeFile(ByteSource &source, const WideText &target, ExistingTarget existing, LeftoverRule &rule) {
    std::unique_ptr<char[]> block(new char[copyBlockSize]);
    return WriteThrough(source, target, existing, rule, block.get());
}
