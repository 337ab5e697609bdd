#include "plugin/PluginContext.h"

PluginContext::PluginContext() {
    NewWordLists(wordLists, keywordSetCount);
    wordLists[keywordSetCount] = nullptr;
}

PluginContext *PluginContext::Instance() {
    // Left null when construction throws, so the next caller tries again.
    static PluginContext *instance = nullptr;
    if (!instance)
        instance = new PluginContext;
    return instance;
}
