// A plug-in folder as an install unpacks it: a copy of the built library in a
// folder of its own, loaded, so that the library's module (any address inside
// it) names that folder. Tests put the data files beside it and point the
// plug-in's module at it, so that setInfo copies from there as in the editor.
#pragma once

#include <string>

#include "platform/WinApi.h"

class PluginFolder {
public:
    // Copies the library into folder (which must exist) and loads the copy.
    explicit PluginFolder(const std::string &folder);
    ~PluginFolder();
    PluginFolder(const PluginFolder &) = delete;
    PluginFolder &operator=(const PluginFolder &) = delete;

    // Null when the library could not be copied or loaded.
    HMODULE Module() const { return module; }
    const std::string &Error() const { return error; }

private:
    void *handle = nullptr;
    HMODULE module = nullptr;
    std::string error;
};
