/*
 * Tells whether an engine offers a tag, by binary search in a table sorted by name.
 */
#include "reference/TagEngines.h"

#include "reference/SortedKeys.h"

namespace {

#include "reference/TagEnginesData.inc"

constexpr int tagCount = static_cast<int>(sizeof tagEngines / sizeof tagEngines[0]);

}  // namespace

bool TagOfferedFor(const char *name, TargetEngine target) {
    if (target == TargetEngine::Both)
        return true;
    const int index = FindSortedKey(tagEngines, tagCount, &TagEngines::name, name);
    // A null name also gives -1, so it counts as offered.
    if (index < 0)
        return true;
    return target == TargetEngine::ColdFusion ? tagEngines[index].coldFusion : tagEngines[index].lucee;
}
