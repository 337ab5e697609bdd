// The member forms of the built-in functions ("someArray.map(...)" for
// ArrayMap): which method of which receiver type stands for which catalogue
// function, and which of its parameters the receiver takes the place of.
#pragma once

#include "reference/FunctionSignature.h"

enum class MemberType : int { Array, Struct, String, List, Query, Date, Image, Any };

struct MemberForm {
    const char *method;     // as written after the dot ("keyExists")
    const char *key;        // the method in lower case
    MemberType type;        // Any: a method of every type
    int catalogueIndex;     // the function it stands for
    int receiverSlot;       // the parameter the receiver is
    const char *tipName;    // the name the tip shows ("someArray.map")
};

// In the editing component's list order of the methods (case ignored), the
// forms of one method next to each other, by type.
int MemberFormCount();
// index outside 0..MemberFormCount()-1 gives null.
const MemberForm *MemberFormAt(int index);

// The function's signature as the member call writes it: the receiver's
// parameter left out, named by the form's tipName.
FunctionSignature MemberSignature(const MemberForm &form);
