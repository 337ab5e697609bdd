/*
 * Decides from a constant table whether a function is offered for the chosen engine, and writes
 * the note on versions that follows its signature. A function's row is found by its catalogue
 * index alone, and the assertion compares only the number of rows, so the data must keep the
 * catalogue's order. Throughout, a null text and an empty one mean different things, and the
 * helpers test for null before they read a character.
 */
#include "reference/FunctionEngines.h"

#include <cstring>
#include <string>

#include "reference/FunctionCatalogue.h"

namespace {

#include "reference/FunctionEnginesData.inc"

constexpr int rowCount = static_cast<int>(sizeof functionEngines / sizeof functionEngines[0]);
static_assert(rowCount == FunctionCatalogue::entryCount, "one row per catalogue entry");

bool Has(const EngineFacts &facts) {
    return facts.since != nullptr;
}

bool Offered(const EngineFacts &facts) {
    return Has(facts) && facts.removed == nullptr;
}

// An engine that lacks the function does not count as silent: its absence is worth a note.
bool SaysNothing(const EngineFacts &facts) {
    return Has(facts) && !*facts.since && !facts.deprecated && !facts.removed;
}

// Null adds nothing, "" adds the word alone, and "11" adds " deprecated 11" for the word
// "deprecated".
void AppendVersioned(std::string &note, const char *word, const char *version) {
    if (!version)
        return;
    note += ' ';
    note += word;
    if (*version) {
        note += ' ';
        note += version;
    }
}

void AppendEngine(std::string &note, const char *label, const EngineFacts &facts) {
    if (!Has(facts))
        return;
    // The note starts as "[", so a size above 1 means an engine already stands in it.
    if (note.size() > 1)
        note += ", ";
    note += label;
    if (*facts.since) {
        note += ' ';
        note += facts.since;
        note += '+';
    }
    AppendVersioned(note, "deprecated", facts.deprecated);
    AppendVersioned(note, "removed", facts.removed);
}

}  // namespace

FunctionEngines EnginesOf(int catalogueIndex) {
    if (catalogueIndex < 0 || catalogueIndex >= rowCount)
        return FunctionEngines{{"", nullptr, nullptr}, {"", nullptr, nullptr}};
    return functionEngines[catalogueIndex];
}

bool OfferedFor(const FunctionEngines &engines, TargetEngine target) {
    switch (target) {
    case TargetEngine::ColdFusion: return Offered(engines.coldFusion);
    case TargetEngine::Lucee: return Offered(engines.lucee);
    default: return true;
    }
}

void AppendEngineNote(const FunctionEngines &engines, TargetEngine target, char *text, size_t capacity) {
    const bool coldFusion = target != TargetEngine::Lucee;
    const bool lucee = target != TargetEngine::ColdFusion;
    // An engine not written for counts as having nothing to say.
    if ((!coldFusion || SaysNothing(engines.coldFusion)) && (!lucee || SaysNothing(engines.lucee)))
        return;
    try {
        std::string note = "[";
        if (coldFusion)
            AppendEngine(note, "CF", engines.coldFusion);
        if (lucee)
            AppendEngine(note, "Lucee", engines.lucee);
        if (note.size() == 1)
            note += target == TargetEngine::ColdFusion ? "not in CF"
                    : target == TargetEngine::Lucee  ? "not in Lucee"
                                                     : "not in CF or Lucee";
        else if (target == TargetEngine::Both && Has(engines.coldFusion) != Has(engines.lucee))
            note += " only";
        note += ']';
        const size_t length = std::strlen(text);
        // Room is needed for the text, a space, the note and the closing NUL: a text of 10 and a
        // note of 8 take 20 bytes, so a capacity of 19 is refused and the text stays untouched.
        if (length + 1 + note.size() >= capacity)
            return;
        text[length] = ' ';
        std::memcpy(text + length + 1, note.c_str(), note.size() + 1);
    } catch (...) {
        // No room for the note: the signature stands alone.
    }
}
