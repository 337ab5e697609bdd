#include "reference/TagEngines.h"

#include <cstring>

namespace {

#include "reference/TagEnginesData.inc"

constexpr int tagCount = static_cast<int>(sizeof tagEngines / sizeof tagEngines[0]);

}  // namespace

bool TagOfferedFor(const char *name, TargetEngine target) {
    if (!name || target == TargetEngine::Both)
        return true;
    int low = 0;
    int high = tagCount;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order = std::strcmp(name, tagEngines[middle].name);
        if (order == 0)
            return target == TargetEngine::ColdFusion ? tagEngines[middle].coldFusion : tagEngines[middle].lucee;
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return true;
}
