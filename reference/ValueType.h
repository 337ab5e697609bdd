// The closed set of ColdFusion value types that the function catalogue gives
// its parameters and results, and the text a call tip shows for each.
#pragma once

#include <cstdint>

enum class ValueType : int32_t {
    Any = 0,
    Array = 1,
    Binary = 2,
    Boolean = 3,
    DateTime = 4,
    Node = 5,
    Numeric = 6,
    Object = 7,
    Query = 8,
    QueryColumn = 9,
    RegEx = 10,
    String = 11,
    Struct = 12,
    VariableName = 13,
    ODBCDateTime = 14,
    ODBCDate = 15,
    ODBCTime = 16,
    Image = 17,
    Void = 18,  // results only
};

constexpr int32_t valueTypeCount = 19;

// The display text, one word and one space ("String "), static and read-only;
// "" for any code outside the set, so the name that follows stands alone.
const char *ValueTypeName(int32_t code);

inline const char *ValueTypeName(ValueType type) {
    return ValueTypeName(static_cast<int32_t>(type));
}
