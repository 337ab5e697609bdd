#include "reference/ValueType.h"

namespace {

// Indexed by code, in the order of the enumeration.
const char *const valueTypeNames[valueTypeCount] = {
    "Any ",
    "Array ",
    "Binary ",
    "Boolean ",
    "DateTime ",
    "Node ",
    "Numeric ",
    "Object ",
    "Query ",
    "QueryColumn ",
    "RegEx ",
    "String ",
    "Struct ",
    "VariableName ",
    "ODBCDateTime ",
    "ODBCDate ",
    "ODBCTime ",
    "Image ",
    "Void ",
};

}  // namespace

const char *ValueTypeName(int32_t code) {
    // Unsigned, so that negative codes fall outside too.
    const uint32_t index = static_cast<uint32_t>(code);
    return index < static_cast<uint32_t>(valueTypeCount) ? valueTypeNames[index] : "";
}
