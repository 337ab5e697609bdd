// The tag sets' answers for the names one run of the walk has met. A page
// names few tags many times over, and each answer costs up to two hashed
// lookups in the host's sets and the void-tag check; a name kept here is
// found again by one short hash and one compare. Only short names are
// kept, which are nearly all of them.
#pragma once

#include <cstring>

#include "lexer/TagRoles.h"

struct TagNameFacts {
    bool cfTag = false;    // in the ColdFusion tag set
    bool htmlTag = false;  // not in that set, but in the HTML one
    TagRole role;          // as a tag of the set it is in
};

class TagNameMemo {
public:
    enum : int { longestKept = 16 };

    // The facts kept for the name, or null.
    const TagNameFacts *Find(const char *name, int length) const {
        const Slot &slot = slots[SlotOf(name, length)];
        if (slot.length != length || std::memcmp(slot.name, name, static_cast<size_t>(length)) != 0)
            return nullptr;
        return &slot.facts;
    }

    // Keeps the facts of a name up to longestKept bytes long, in place of
    // those of the name that shared its slot.
    void Keep(const char *name, int length, const TagNameFacts &facts) {
        if (length < 0 || length > longestKept)
            return;
        Slot &slot = slots[SlotOf(name, length)];
        slot.length = length;
        std::memcpy(slot.name, name, static_cast<size_t>(length));
        slot.facts = facts;
    }

private:
    enum : int { slotCount = 64 };

    struct Slot {
        int length = -1;  // -1: empty
        char name[longestKept];
        TagNameFacts facts;
    };

    static int SlotOf(const char *name, int length) {
        unsigned int hash = static_cast<unsigned int>(length);
        for (int n = 0; n < length; ++n)
            hash = hash * 31 + static_cast<unsigned char>(name[n]);
        return static_cast<int>(hash & (slotCount - 1));
    }

    Slot slots[slotCount];
};
