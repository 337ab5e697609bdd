// One built-in function's signature as the call tip shows it. Plain records:
// every text is a static constant, so copies own nothing.
#pragma once

#include "reference/ValueType.h"

struct ParamSpec {
    // Lower case; "notaparameter" marks a slot without a parameter.
    const char *name = "notaparameter";
    ValueType type = ValueType::Any;
};

struct FunctionSignature {
    static constexpr int MaxParams = 10;

    // Display capitalisation ("EntitytoQuery"); "notafunction" for no function.
    const char *name = "notafunction";
    // In call order, without gaps; the first "notaparameter" ends the list.
    ParamSpec params[MaxParams];
    // Non-zero: the parameter in the same slot is required.
    unsigned char required[MaxParams] = {};
    ValueType returnType = ValueType::Any;
};
