// The tag sets' answers for the names the walk has met. A page names few
// tags many times over, and each answer costs up to two hashed lookups in
// the host's sets and the void-tag check; a name kept here is found again by
// one hash of its bytes and a compare or two. Only short names are kept,
// which are nearly all of them, and only the first maxKept met, so that no
// name ever pushes out another. One is kept from run to run (LanguageData):
// the editor styles a few kilobytes at each keystroke and the assistant scans
// a line, where learning the page's names anew would cost more than the rest
// of the run's tags.
#pragma once

#include <cstdint>
#include <cstring>

#include "lexer/TagRoles.h"
#include "platform/WordList.h"

struct TagNameFacts {
    bool cfTag = false;    // in the ColdFusion tag set
    bool htmlTag = false;  // not in that set, but in the HTML one
    TagRole role;          // as a tag of the set it is in
};

// Names are given with their length, read with zeros after them up to
// longestKept bytes: they are hashed and compared as two whole words.
class TagNameMemo {
public:
    enum : int { longestKept = 16, maxKept = 64 };

    // Before a run: the facts kept hold for these sets, or are forgotten.
    // A list's address and revision name its words (WordList::Revision).
    void Follow(const WordList &cfTags, const WordList &htmlTags) {
        if (&cfTags == cfSet && cfTags.Revision() == cfRevision && &htmlTags == htmlSet &&
            htmlTags.Revision() == htmlRevision)
            return;
        for (Slot &slot : slots)
            slot = Slot();
        kept = 0;
        cfSet = &cfTags;
        cfRevision = cfTags.Revision();
        htmlSet = &htmlTags;
        htmlRevision = htmlTags.Revision();
    }

    // The facts kept for the name, or null.
    const TagNameFacts *Find(const char *padded, int length) const {
        if (length > longestKept)
            return nullptr;
        // The name first: nearly every search finds its name in the first
        // slot. Its bytes tell its length too, as a name holds no zero and
        // an empty slot's zeros match no name that is not empty.
        for (int index = SlotOf(padded);; index = (index + 1) & (slotCount - 1)) {
            const Slot &slot = slots[index];
            if (std::memcmp(slot.name, padded, longestKept) == 0)
                return &slot.facts;
            if (slot.length < 0)
                return nullptr;
        }
    }

    // Keeps the facts of a name up to longestKept bytes long, while fewer
    // than maxKept names are kept.
    void Keep(const char *padded, int length, const TagNameFacts &facts) {
        if (length < 0 || length > longestKept || kept == maxKept)
            return;
        int index = SlotOf(padded);
        while (slots[index].length >= 0) {
            if (slots[index].length == length && std::memcmp(slots[index].name, padded, longestKept) == 0) {
                slots[index].facts = facts;
                return;
            }
            index = (index + 1) & (slotCount - 1);
        }
        Slot &slot = slots[index];
        slot.length = length;
        std::memcpy(slot.name, padded, longestKept);
        slot.facts = facts;
        ++kept;
    }

private:
    // Never more than half full, so that a search ends soon at an empty slot.
    enum : int { slotBits = 7, slotCount = 1 << slotBits };
    static_assert(maxKept * 2 <= slotCount, "a search must find an empty slot soon");

    // Sixteen-byte aligned, which makes a slot 32 bytes: found by a shift.
    struct alignas(16) Slot {
        char name[longestKept] = {};
        int length = -1;  // -1: empty
        TagNameFacts facts;
    };

    static int SlotOf(const char *padded) {
        uint64_t first, second;
        std::memcpy(&first, padded, 8);
        std::memcpy(&second, padded + 8, 8);
        const uint64_t mixed = (first ^ second) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<int>(mixed >> (64 - slotBits));
    }

    Slot slots[slotCount];
    int kept = 0;
    const WordList *cfSet = nullptr;
    uint64_t cfRevision = 0;
    const WordList *htmlSet = nullptr;
    uint64_t htmlRevision = 0;
};
