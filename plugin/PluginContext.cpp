#include "plugin/PluginContext.h"

PluginContext::PluginContext() {
    for (int i = 0; i < keywordSetCount; ++i)
        wordLists[i] = new WordList;
    wordLists[keywordSetCount] = nullptr;
}

PluginContext *PluginContext::Instance() {
    // Left null when construction throws, so the next caller tries again.
    static PluginContext *instance = nullptr;
    if (!instance)
        instance = new PluginContext;
    return instance;
}
