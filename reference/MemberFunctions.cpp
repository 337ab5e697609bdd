/*
 * Serves the member forms from a constant table and derives a form's signature from that of the
 * catalogue function it stands for. The check at compile time keeps the table's indexes and slots
 * in range, so MemberSignature uses them untested.
 */
#include "reference/MemberFunctions.h"

#include "reference/FunctionCatalogue.h"

namespace {

#include "reference/MemberFunctionsData.inc"

constexpr int formCount = static_cast<int>(sizeof memberForms / sizeof memberForms[0]);

constexpr bool FormsAreSound() {
    for (const MemberForm &form : memberForms)
        if (form.catalogueIndex < 0 || form.catalogueIndex >= FunctionCatalogue::entryCount ||
            form.receiverSlot < 0 || form.receiverSlot >= FunctionSignature::MaxParams)
            return false;
    return true;
}

static_assert(FormsAreSound(), "every member form names a catalogue entry and one of its slots");

}  // namespace

int MemberFormCount() {
    return formCount;
}

const MemberForm *MemberFormAt(int index) {
    return index >= 0 && index < formCount ? &memberForms[index] : nullptr;
}

FunctionSignature MemberSignature(const MemberForm &form) {
    const FunctionSignature global = FunctionCatalogue::EntryAt(form.catalogueIndex);
    FunctionSignature member;
    member.name = form.tipName;
    member.returnType = global.returnType;
    int to = 0;
    // Later parameters move down one slot: with the receiver in slot 1, slots 0, 2 and 3 become 0,
    // 1 and 2. At most nine are copied, so the last slot keeps its default and ends the list.
    for (int from = 0; from < FunctionSignature::MaxParams; ++from) {
        if (from == form.receiverSlot)
            continue;
        member.params[to] = global.params[from];
        member.required[to] = global.required[from];
        ++to;
    }
    return member;
}
