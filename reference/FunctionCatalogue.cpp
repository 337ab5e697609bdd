/*
 * Answers for a function's signature out of constant tables that the included data supplies. A key
 * is searched for in the sorted entries, and the signature is then built afresh from the entry and
 * its run of parameter rows. Lookup chains IndexOf and EntryAt, so the -1 of a failed search
 * reaches the range check there and comes back as the default record. The static assertions walk
 * both tables during compilation, which is why the code that runs later relies on their order and
 * ranges.
 */
#include "reference/FunctionCatalogue.h"

#include <cstring>

#include "reference/SortedKeys.h"

namespace {

struct CatalogueParam {
    const char *name;
    ValueType type;
    bool required;
};

// An entry's parameters are paramCount consecutive rows of catalogueParams
// from firstParam on, so the table stays compact and the record is built
// only for the entry asked for.
struct CatalogueEntry {
    const char *key;
    const char *name;
    ValueType returnType;
    unsigned short firstParam;
    unsigned char paramCount;
};

#include "reference/FunctionCatalogueData.inc"

constexpr int entryCount = static_cast<int>(sizeof catalogueEntries / sizeof catalogueEntries[0]);
constexpr int paramRowCount = static_cast<int>(sizeof catalogueParams / sizeof catalogueParams[0]);

// The lookup's binary search relies on these, so a data file that breaks
// them fails the build rather than a lookup.

// Byte order, as strcmp compares.
constexpr bool KeyBefore(const char *a, const char *b) {
    // A key that is a prefix of another sorts first, as its closing 0 is below every other byte:
    // "abc" comes before "abcd". Equal keys give false.
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

constexpr bool KeyIsFoldedName(const char *key, const char *name) {
    for (; *name; ++key, ++name) {
        const char folded = (*name >= 'A' && *name <= 'Z') ? static_cast<char>(*name + 32) : *name;
        if (*key != folded)
            return false;
    }
    // The key must end where the name does. A key that is too short has already failed in the
    // loop, its 0 differing from the name's next character.
    return *key == 0;
}

constexpr int KeyLength(const char *key) {
    int length = 0;
    while (key[length])
        ++length;
    return length;
}

constexpr bool EntriesAreSound() {
    // The row where the next entry's parameters must begin. Entries with 2, 0 and 3 parameters
    // need firstParam 0, 2 and 2, and a table of exactly 5 rows, so no row is shared or left over.
    int nextParam = 0;
    for (int i = 0; i < entryCount; ++i) {
        const CatalogueEntry &entry = catalogueEntries[i];
        // Strictly ascending, so a duplicate key fails too.
        if (i > 0 && !KeyBefore(catalogueEntries[i - 1].key, entry.key))
            return false;
        if (!KeyIsFoldedName(entry.key, entry.name) || KeyLength(entry.key) > FunctionCatalogue::maxKeyLength)
            return false;
        if (entry.firstParam != nextParam || entry.paramCount > FunctionSignature::MaxParams)
            return false;
        nextParam += entry.paramCount;
    }
    return nextParam == paramRowCount;
}

constexpr bool NoParameterIsVoid() {
    for (const CatalogueParam &param : catalogueParams)
        if (param.type == ValueType::Void)
            return false;
    return true;
}

static_assert(entryCount == FunctionCatalogue::entryCount, "the catalogue holds every function of its data");
static_assert(EntriesAreSound(), "keys ascending, folded from the names and short enough; parameters in order");
static_assert(NoParameterIsVoid(), "Void is a result type only");

FunctionSignature Build(const CatalogueEntry &entry) {
    FunctionSignature signature;
    signature.name = entry.name;
    // Slots from paramCount on keep the default "notaparameter" that ends the list; with all
    // MaxParams slots filled there is no such mark.
    for (int slot = 0; slot < entry.paramCount; ++slot) {
        const CatalogueParam &param = catalogueParams[entry.firstParam + slot];
        signature.params[slot].name = param.name;
        signature.params[slot].type = param.type;
        signature.required[slot] = param.required ? 1 : 0;
    }
    signature.returnType = entry.returnType;
    return signature;
}

}  // namespace

FunctionSignature FunctionCatalogue::Lookup(const char *key) {
    return EntryAt(IndexOf(key));
}

int FunctionCatalogue::IndexOf(const char *key) {
    return FindSortedKey(catalogueEntries, entryCount, &CatalogueEntry::key, key);
}

int FunctionCatalogue::Size() {
    return entryCount;
}

const char *FunctionCatalogue::KeyAt(int index) {
    return index >= 0 && index < entryCount ? catalogueEntries[index].key : nullptr;
}

FunctionSignature FunctionCatalogue::EntryAt(int index) {
    return index >= 0 && index < entryCount ? Build(catalogueEntries[index]) : FunctionSignature();
}
