/*
 * Carries each region's open flag from line to line: LoadFrom takes it out of the line state,
 * StoreInto puts it back.
 */
#include "lexer/WordMatcher.h"

#include "lexer/LineState.h"

void WordMatcher::LoadFrom(int lineState) {
    active = LineState::Bit(lineState, lineStateBit);
}

void WordMatcher::StoreInto(int &lineState) const {
    lineState = LineState::WithBit(lineState, lineStateBit, active);
}

QueryMatcher::QueryMatcher() {
    // The offsets 0 to 3 must stay distinct, or two matchers would overwrite each other's flag.
    lineStateBit = LineState::regionsShift + 0;
    style = QueryKeyword;
}

CfScriptMatcher::CfScriptMatcher() {
    lineStateBit = LineState::regionsShift + 1;
    style = CfScriptKeyword;
}

ScriptMatcher::ScriptMatcher() {
    lineStateBit = LineState::regionsShift + 2;
    style = ScriptKeyword;
}

StyleMatcher::StyleMatcher() {
    lineStateBit = LineState::regionsShift + 3;
    style = StyleSheetKeyword;
}
