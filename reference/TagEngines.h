// Which ColdFusion tags each engine offers, for the tag-name list of the
// engines written for.
#pragma once

#include "reference/FunctionEngines.h"

struct TagEngines {
    const char *name;  // lower case
    bool coldFusion;
    bool lucee;
};

// name: a tag name in lower case. A tag the reference does not know, and any
// tag when writing for both, counts as offered.
bool TagOfferedFor(const char *name, TargetEngine target);
