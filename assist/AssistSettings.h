// The switches of the editing assistant, which the user turns in the
// plug-in's menu (the plug-in keeps them in its settings file).
#pragma once

#include "reference/FunctionEngines.h"

struct AssistSettings {
    bool matchTags = true;
    bool closeTags = false;
    bool completionLists = true;
    bool callTips = true;
    // Lists offer what these engines have; tips name their versions.
    TargetEngine engine = TargetEngine::Both;
};
