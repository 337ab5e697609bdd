// Stand-ins for the Windows functions on other systems (see platform/WinApi.h).
#include "platform/WinApi.h"

#include <dlfcn.h>
#include <link.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>
#include <memory>
#include <string>

namespace {

// The window object's first member is its procedure.
WNDPROC &ProcedureOf(HWND window) {
    return *static_cast<WNDPROC *>(window);
}

// Answers the procedure that was replaced, so that the new one can pass messages on to it through
// CallWindowProc. A null window or any index but GWL_WNDPROC changes nothing and answers 0.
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
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit 32 apart like a letter
    // pair but must not turn into each other.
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
    // The range stops at 0xFE because 0xFF less 32 would be 0xDF, a small letter itself; the
    // switch sends 0xFF to 0x9F.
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
    // Works in place, byte for byte, so the length stays the same; a null text is handed back as
    // null. The cast to unsigned keeps bytes above 127 from reaching the map as negative values.
    for (char *p = text; p && *p; ++p)
        *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
    return text;
}

// Appends the UTF-8 form of one code point; answers the number of bytes.
int EncodeUtf8(uint32_t code, char *out) {
    // Needs room for four bytes and adds no terminator. U+20AC takes the three-byte branch: 0xE0 |
    // 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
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

// The UTF-8 form of a zero-terminated wide name; empty for a null name.
std::string NarrowName(const WCHAR *name) {
    if (!name)
        return std::string();
    // The first call only measures, the second fills. With a length of -1 both count the
    // terminator, so size is at least 1 for a name that converts.
    const int size = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size : 1, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, name, -1, &narrow[0], size, nullptr, nullptr);
    // The string holds at least one zero by now, even after a failed conversion, so find has a
    // position to cut at.
    narrow.resize(narrow.find('\0'));
    return narrow;
}

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string WidenName(const std::string &name) {
    std::u16string wide;
    for (size_t i = 0; i < name.size();) {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        // The lead byte's top bits tell how many bytes follow: 0xE2 >> 4 is 14, so two. A
        // continuation byte in the lead's place, such as 0x82, fits no pattern and gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        uint32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the name is malformed; testing this first keeps the
        // loop below from reading past the end.
        bool valid = extra >= 0 && i + extra < name.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(name[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead is skipped, so a good character after a broken one survives: the bytes C3
        // 41 become U+FFFD and 'A'.
        if (!valid) {
            wide.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Above U+FFFF two units are needed. U+1F600 leaves 0xF600, whose upper bits 0x3D give
            // D83D and whose lower ten bits 0x200 give DE00.
            code -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(code));
        }
        i += extra + 1;
    }
    return wide;
}

// A file handle carries its descriptor plus one, so that no open file is null.
HANDLE HandleOf(int descriptor) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(descriptor) + 1);
}

int DescriptorOf(HANDLE handle) {
    // Null and INVALID_HANDLE_VALUE both answer -1, which the file functions test for before any
    // system call. Descriptor 0 travels as handle 1.
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return -1;
    return static_cast<int>(reinterpret_cast<intptr_t>(handle) - 1);
}

// A file function's body with its failure answer: the names' conversions
// allocate, and the Windows functions report running out of memory as a failure.
template <typename Result, typename Body>
Result FailingOnNoMemory(Result failure, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return failure;
    }
}

// What MessageBoxW was asked to show, as a window system would have shown it.
struct MessageBoxRecord {
    int count = 0;
    std::u16string lastText;
};

MessageBoxRecord &MessageBoxes() {
    static MessageBoxRecord record;
    return record;
}

bool IsFolder(const std::string &path) {
    struct stat status;
    // stat follows links, so a link to a folder counts as a folder and a dangling link does not.
    // Callers that must know about the link itself use lstat first.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure runs directly, on the caller's thread, and its result is the answer; there is
    // no queue.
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

int MessageBoxW(HWND, const WCHAR *text, const WCHAR *, UINT) {
    MessageBoxRecord &record = MessageBoxes();
    ++record.count;
    FailingOnNoMemory(0, [&]() {
        record.lastText = text ? text : u"";
        return 0;
    });
    return IDOK;
}

int StandInMessageBoxCount() {
    return MessageBoxes().count;
}

const WCHAR *StandInLastMessageBoxText() {
    return MessageBoxes().lastText.c_str();
}

char *CharLowerA(char *text) {
    return MapText(text, LowerOf);
}

char *CharUpperA(char *text) {
    return MapText(text, UpperOf);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR *wide, int wideLength, char *bytes, int byteLength,
                        const char *, BOOL *) {
    // UTF-8 is the one code page handled; any other fails with 0, as does a null text.
    if (codePage != CP_UTF8 || !wide)
        return 0;
    if (wideLength < 0) {
        // Measure up to and including the terminator.
        wideLength = 0;
        while (wide[wideLength])
            ++wideLength;
        // Counting the terminator makes it part of the output, so the bytes end in zero and the
        // answer includes that zero.
        ++wideLength;
    }
    int written = 0;
    for (int i = 0; i < wideLength; ++i) {
        uint32_t code = wide[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wideLength && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair and steps over its second unit: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200, which is U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate
        }
        char encoded[4];
        const int size = EncodeUtf8(code, encoded);
        // A byteLength of 0 asks for the size alone, and bytes may then be null. Otherwise room is
        // checked for the whole character before any of it is copied, so none is split.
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

DWORD GetModuleFileNameW(HMODULE module, WCHAR *name, DWORD size) {
    if (!name || size == 0)
        return 0;
    return FailingOnNoMemory<DWORD>(0, [&]() -> DWORD {
        Dl_info info = {};
        struct link_map *map = nullptr;
        // The module is taken as an address inside a loaded library, and dladdr1 finds the link
        // map of the library that contains it. A null module answers 0 and does not mean the
        // program.
        if (!module || !dladdr1(module, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) || !map)
            return 0;
        std::string path;
        if (map->l_name && map->l_name[0]) {
            // Freed even when the copy below runs out of memory.
            const std::unique_ptr<char, void (*)(void *)> real(realpath(map->l_name, nullptr), free);
            // When the path cannot be resolved, the name the loader recorded is used as it is.
            path = real ? real.get() : map->l_name;
        } else {
            // The program itself has no name in its map; its file is this link.
            char resolved[PATH_MAX];
            // readlink writes no terminator, so the path is built from the length it answers.
            const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved);
            if (length <= 0)
                return 0;
            path.assign(resolved, static_cast<size_t>(length));
        }
        const std::u16string wide = WidenName(path);
        // Cut to fit, terminated, answering the whole size, as Windows does.
        if (wide.size() >= size) {
            // A path of exactly size units is cut too, because the terminator needs a place. An
            // answer equal to size therefore means a cut name, and a smaller one a whole name.
            wide.copy(name, size - 1);
            name[size - 1] = 0;
            return size;
        }
        wide.copy(name, wide.size());
        name[wide.size()] = 0;
        return static_cast<DWORD>(wide.size());
    });
}

DWORD GetFileAttributesW(const WCHAR *name) {
    return FailingOnNoMemory<DWORD>(INVALID_FILE_ATTRIBUTES, [&]() -> DWORD {
        const std::string path = NarrowName(name);
        struct stat status;
        // lstat looks at the link and not at its target, so a dangling link still has attributes
        // and its name counts as taken.
        if (!name || lstat(path.c_str(), &status) != 0)
            return INVALID_FILE_ATTRIBUTES;
        // A link to a folder carries both bits, a link to a file or to nothing only the reparse
        // bit.
        if (S_ISLNK(status.st_mode))
            return FILE_ATTRIBUTE_REPARSE_POINT | (IsFolder(path) ? FILE_ATTRIBUTE_DIRECTORY : 0);
        return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    });
}

HANDLE CreateFileW(const WCHAR *name, DWORD access, DWORD, void *, DWORD disposition, DWORD, HANDLE) {
    if (!name)
        return INVALID_HANDLE_VALUE;
    const bool reads = (access & GENERIC_READ) != 0, writes = (access & GENERIC_WRITE) != 0;
    // Access with neither read nor write opens for reading.
    int flags = O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
    switch (disposition) {
    case OPEN_EXISTING: break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    // Exclusive creation never goes through a link, dangling or not.
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    default: return INVALID_HANDLE_VALUE;
    }
    return FailingOnNoMemory(INVALID_HANDLE_VALUE, [&]() -> HANDLE {
        const int descriptor = open(NarrowName(name).c_str(), flags, 0666);
        if (descriptor < 0)
            return INVALID_HANDLE_VALUE;
        // Linux opens a folder for reading without complaint, while CreateFileW is expected to
        // refuse it here, so the type is checked on the open descriptor, which is closed again
        // before failing.
        struct stat status;
        if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
            close(descriptor);
            return INVALID_HANDLE_VALUE;
        }
        return HandleOf(descriptor);
    });
}

BOOL ReadFile(HANDLE file, void *buffer, DWORD size, DWORD *read, void *) {
    if (read)
        *read = 0;
    const int descriptor = DescriptorOf(file);
    if (descriptor < 0)
        return 0;
    // A signal may interrupt the read before any byte arrives; that is no failure, and the read is
    // repeated. At the end of the file the answer is success with a count of 0, which copy loops
    // use to stop.
    ssize_t got;
    do
        got = ::read(descriptor, buffer, size);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return 0;
    if (read)
        *read = static_cast<DWORD>(got);
    return 1;
}

BOOL WriteFile(HANDLE file, const void *buffer, DWORD size, DWORD *written, void *) {
    if (written)
        *written = 0;
    const int descriptor = DescriptorOf(file);
    if (descriptor < 0)
        return 0;
    // Windows writes a file's whole buffer or fails; a short write here means the disk is full.
    DWORD done = 0;
    // One write may take only part of the buffer, so the rest is offered again from where it
    // stopped. A size of 0 succeeds without writing.
    while (done < size) {
        const ssize_t put = ::write(descriptor, static_cast<const char *>(buffer) + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<DWORD>(put);
    }
    // Set on failure too, so the caller can tell how much reached the file.
    if (written)
        *written = done;
    return done == size;
}

BOOL CloseHandle(HANDLE handle) {
    const int descriptor = DescriptorOf(handle);
    return descriptor >= 0 && close(descriptor) == 0;
}

BOOL DeleteFileW(const WCHAR *name) {
    if (!name)
        return 0;
    return FailingOnNoMemory<BOOL>(0, [&]() -> BOOL {
        const std::string path = NarrowName(name);
        struct stat status;
        // lstat keeps a link from being mistaken for its target; a missing name and a folder both
        // fail.
        if (lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
            return 0;
        // A link to a folder is refused like the folder itself. A link to a file goes on to
        // unlink, which removes the link and leaves the file.
        if (S_ISLNK(status.st_mode) && IsFolder(path))
            return 0;
        return unlink(path.c_str()) == 0;
    });
}

BOOL MoveFileW(const WCHAR *existingName, const WCHAR *newName) {
    if (!existingName || !newName)
        return 0;
    return FailingOnNoMemory<BOOL>(0, [&]() -> BOOL {
        const std::string from = NarrowName(existingName), to = NarrowName(newName);
        // The kernel checks the new name and renames in one step, so a file created by someone
        // else in between cannot be overwritten. An existing new name fails with EEXIST and ends
        // below without trying the link.
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return 1;
        // Without the no-replace rename (older kernels, some file systems) a hard
        // link gives the same promise: it fails when the new name exists.
        if (errno != EINVAL && errno != ENOSYS)
            return 0;
        // The new name is made before the old one goes, so the file has a name at every moment.
        if (link(from.c_str(), to.c_str()) != 0)
            return 0;
        unlink(from.c_str());
        return 1;
    });
}

BOOL MoveFileExW(const WCHAR *existingName, const WCHAR *newName, DWORD flags) {
    if (!existingName || !newName)
        return 0;
    if (!(flags & MOVEFILE_REPLACE_EXISTING))
        return MoveFileW(existingName, newName);
    return FailingOnNoMemory<BOOL>(0, [&]() -> BOOL {
        return rename(NarrowName(existingName).c_str(), NarrowName(newName).c_str()) == 0;
    });
}

namespace {

// The one handle there is: the calling thread's own.
char currentThread;

void SetFileTime(FILETIME *time, unsigned long long units) {
    if (!time)
        return;
    time->dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFu);
    time->dwHighDateTime = static_cast<DWORD>(units >> 32);
}

}  // namespace

HANDLE GetCurrentThread() {
    return &currentThread;
}

// The system does not split the thread's processor time into kernel and
// user time: all of it is reported as user time.
BOOL GetThreadTimes(HANDLE thread, FILETIME *creation, FILETIME *exit, FILETIME *kernel, FILETIME *user) {
    timespec spent = {};
    if (thread != &currentThread || clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent) != 0)
        return 0;
    SetFileTime(creation, 0);
    SetFileTime(exit, 0);
    SetFileTime(kernel, 0);
    SetFileTime(user, static_cast<unsigned long long>(spent.tv_sec) * 10000000ull +
                          static_cast<unsigned long long>(spent.tv_nsec) / 100);
    return 1;
}
