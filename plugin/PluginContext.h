// What the plug-in keeps for the host beyond its object: the configuration
// folder the host named. Created on first use and never destroyed.
#pragma once

#include "platform/WinApi.h"

class PluginContext {
public:
    enum : int { configDirSize = 260 };

    static PluginContext *Instance();

    WCHAR pluginsConfigDir[configDirSize] = {};

    PluginContext(const PluginContext &) = delete;
    PluginContext &operator=(const PluginContext &) = delete;

private:
    PluginContext() = default;
};
