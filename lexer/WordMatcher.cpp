#include "lexer/WordMatcher.h"

#include "lexer/LineState.h"

void WordMatcher::LoadFrom(int lineState) {
    active = LineState::Bit(lineState, lineStateBit);
}

void WordMatcher::StoreInto(int &lineState) const {
    lineState = LineState::WithBit(lineState, lineStateBit, active);
}

QueryMatcher::QueryMatcher() {
    lineStateBit = 16;
    style = QueryKeyword;
}

CfScriptMatcher::CfScriptMatcher() {
    lineStateBit = 17;
    style = CfScriptKeyword;
}

ScriptMatcher::ScriptMatcher() {
    lineStateBit = 18;
    style = ScriptKeyword;
}

StyleMatcher::StyleMatcher() {
    lineStateBit = 19;
    style = StyleSheetKeyword;
}
