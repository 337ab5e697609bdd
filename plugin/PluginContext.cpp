#include "plugin/PluginContext.h"

PluginContext *PluginContext::Instance() {
    // Left null when construction throws, so the next caller tries again.
    static PluginContext *instance = nullptr;
    if (!instance)
        instance = new PluginContext;
    return instance;
}
