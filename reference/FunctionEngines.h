// What ColdFusion and Lucee say of each built-in function of the catalogue:
// since which version each has it, and whether it deprecated or removed it.
// The user picks the engines written for; lists offer only what those have,
// and call tips end with a note of the versions.
#pragma once

#include <cstddef>

// The engines the user writes for; Both, the default, restricts nothing.
enum class TargetEngine : int { Both = 0, ColdFusion = 1, Lucee = 2 };

struct EngineFacts {
    // null: the engine has no such function; "" the first version is not known.
    const char *since;
    // null where the engine says nothing; "" a version not known.
    const char *deprecated;
    const char *removed;
};

struct FunctionEngines {
    EngineFacts coldFusion;
    EngineFacts lucee;
};

// By catalogue index (FunctionCatalogue::IndexOf); outside it, a function
// every engine has since a version not known.
FunctionEngines EnginesOf(int catalogueIndex);

// Whether the one engine written for has the function and has not removed
// it. Writing for both holds no engine's lack against a function: every
// function of the reference is offered, as the tips tell where each is.
bool OfferedFor(const FunctionEngines &engines, TargetEngine target);

// Appends " [CF 2016+, Lucee 5+]" to the NUL-terminated text in a buffer of
// capacity bytes: each engine written for that has the function, with its
// first version and what it deprecated or removed ("[CF 9+ only]" when only
// one of both has it), or "[not in CF]" when none has it. Nothing when every engine written for has it since a version not
// known, as the plain signature already says all. A note that does not fit
// whole is left out.
void AppendEngineNote(const FunctionEngines &engines, TargetEngine target, char *text, size_t capacity);
