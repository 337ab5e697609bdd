/*
 * Copies the built library into a folder, loads the copy and takes the address of its setInfo as
 * the module. A step that fails records an error and leaves module null; a failed copy or load
 * ends the constructor early.
 */
#include "tests/PluginFolder.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

PluginFolder::PluginFolder(const std::string &folder) {
    const fs::path copy = fs::path(folder) / fs::path(BRINDLEWICK_LIBRARY_FILE).filename();
    std::error_code failed;
    fs::copy_file(BRINDLEWICK_LIBRARY_FILE, copy, fs::copy_options::overwrite_existing, failed);
    if (failed) {
        error = "cannot copy " + std::string(BRINDLEWICK_LIBRARY_FILE) + ": " + failed.message();
        return;
    }
    // Local: the copy's own names never take the place of the program's.
    handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return;
    }
    module = reinterpret_cast<HMODULE>(dlsym(handle, "setInfo"));
    if (!module)
        error = "no setInfo in " + copy.string();
}

PluginFolder::~PluginFolder() {
    // The library can be loaded while module is null, after a failed lookup, so handle decides.
    if (handle)
        dlclose(handle);
}
