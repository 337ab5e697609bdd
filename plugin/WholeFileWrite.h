// Files in the host's configuration folder are written whole or not at all:
// the bytes go into a temporary file beside the target, created as new, and
// that is renamed to the target only once it is complete. Readers (the host,
// the plug-in's next start) never see half a file, and nothing already under
// the temporary name, a link above all, is ever written through.
#pragma once

#include <string>

#include "platform/WinApi.h"
#include "plugin/FolderPath.h"
#include "plugin/TemporaryFile.h"

// What a new file is filled from. Reading starts again at the first byte on
// every Restart, as the leftover check and the copy each read it whole.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // False when the bytes cannot be read.
    virtual bool Restart() = 0;
    // Up to size bytes into block; got is 0 at the end. False on a read error.
    virtual bool Read(char *block, DWORD size, DWORD &got) = 0;
};

// The bytes of a file; it is opened on the first Restart and closed with the object.
class FileBytes : public ByteSource {
public:
    explicit FileBytes(const WideText &path) : path(path) {}
    ~FileBytes() override;
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;
    bool Restart() override;
    bool Read(char *block, DWORD size, DWORD &got) override;

private:
    WideText path;
    HANDLE file = INVALID_HANDLE_VALUE;
};

// Bytes in memory, which must outlive the object.
class TextBytes : public ByteSource {
public:
    explicit TextBytes(const std::string &text) : text(text) {}
    bool Restart() override;
    bool Read(char *block, DWORD size, DWORD &got) override;

private:
    const std::string &text;
    size_t at = 0;
};

enum class ExistingTarget {
    // A file that appeared under the target's name meanwhile is kept.
    Keep,
    // The rename replaces the target (a link in its place is replaced, not
    // written through); when it fails the old file stays as it was.
    Replace,
};

// Writes the source into target through a temporary file; on failure no
// temporary file is left. Everything that allocates is done before the first
// file is opened, so running out of memory cannot leave a handle open or a
// file behind.
// A leftover under a temporary name is deleted only when it holds some of
// the source's first bytes, what an interrupted write of it leaves.
bool WriteWholeFile(ByteSource &source, const WideText &target, ExistingTarget existing);
// The same, with what counts as a leftover of ours told by rule.
bool WriteWholeFile(ByteSource &source, const WideText &target, ExistingTarget existing, LeftoverRule &rule);
