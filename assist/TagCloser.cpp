#include "assist/TagCloser.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assist/EditorText.h"
#include "assist/MarkupTags.h"
#include "lexer/LexStyle.h"
#include "lexer/WordMatcher.h"
#include "platform/LexAccessor.h"

namespace {

// The lexer ends an HTML tag at any ">", quoted or not; a ">" typed inside
// a quoted value has not ended the tag.
bool InsideQuotes(const char *text, int from, int to) {
    char quote = 0;
    for (int i = from; i < to; ++i) {
        if (quote) {
            if (text[i] == quote)
                quote = 0;
        } else if (text[i] == '"' || text[i] == '\'') {
            quote = text[i];
        }
    }
    return quote != 0;
}

// In a cfscript region that began on an earlier line a "<" is a comparison,
// whatever it looks like.
bool InCfScriptRegion(const EditorView &view, int line) {
    CfScriptMatcher cfScript;
    cfScript.LoadFrom(view.GetLineState(line - 1));
    return cfScript.active != 0;
}

// The closing tag for a ">" typed just before caret, empty when that ">"
// ends no opening tag with content.
std::string ClosingTagBefore(const EditorView &view, IDocument *document, int caret) {
    const int end = caret;
    const int greater = caret - 1;
    if (greater < 0 || end > LexAccessor(document).Length())
        return std::string();
    // The characters just typed are not styled yet: the lexer styles the
    // caret's line now, as the next paint would, so that the ">" says
    // whether it ends a tag or stands in a string, comment or expression.
    const int line = view.LineFromPosition(greater);
    if (InCfScriptRegion(view, line))
        return std::string();
    const int lineStart = static_cast<int>(view.Send(SCI_POSITIONFROMLINE, static_cast<WPARAM>(line)));
    view.Send(SCI_COLOURISE, static_cast<WPARAM>(lineStart), static_cast<LPARAM>(end));

    const int start = greater > tagCloserReach ? greater - tagCloserReach : 0;
    const int length = end - start;
    std::vector<char> text(static_cast<size_t>(length) + 1);
    ReadText(document, start, end, text.data());
    // Only the styles of angle brackets decide anything below: asking for
    // those alone spares a call per byte of the reach.
    LexAccessor accessor(document);
    const auto tagStyleAt = [&](int i) { return IsTagStyle(accessor.StyleAt(start + i) & StyleMask); };

    const int last = length - 1;  // the ">"
    if (text[last] != '>' || !tagStyleAt(last))
        return std::string();
    if (last > 0 && text[last - 1] == '/')
        return std::string();  // self-closed
    // Back to the tag's "<"; another tag's ">" on the way means there is none.
    int at = last - 1;
    while (at >= 0 && !((text[at] == '<' || text[at] == '>') && tagStyleAt(at)))
        --at;
    if (at < 0 || text[at] != '<')
        return std::string();
    bool closing = false;
    int nameStart = 0, nameEnd = 0;
    char name[tagNameRoom];
    if (!ReadTagName(text.data(), length, at, closing, nameStart, nameEnd, name) || closing || nameEnd > last)
        return std::string();
    if (!EnclosesContent(name) || InsideQuotes(text.data(), nameEnd, last))
        return std::string();

    // The name as the user wrote it, capitals and all.
    std::string closingTag = "</";
    closingTag.append(text.data() + nameStart, text.data() + nameEnd);
    closingTag += '>';
    return closingTag;
}

// Every caret of the selection: the editor types a character at each of
// several carets (and on each line of a rectangular selection) and tells of
// it once. An editor that counts no selections has the one caret.
std::vector<int> Carets(const EditorView &view) {
    std::vector<int> carets;
    const LRESULT count = view.Send(SCI_GETSELECTIONS);
    for (LRESULT i = 0; i < count && i < maxClosedCarets; ++i)
        carets.push_back(static_cast<int>(view.Send(SCI_GETSELECTIONNCARET, static_cast<WPARAM>(i))));
    if (carets.empty())
        carets.push_back(view.GetCurrentPos());
    return carets;
}

// Through the target, which the editor's macro recorder does not record:
// a recorded insertion would be played back at its old place besides the
// one the replayed ">" makes. A caret at the insertion stays before it, as
// with SCI_INSERTTEXT; the target is given back as it was.
void InsertUnrecorded(const EditorView &view, int position, const std::string &text) {
    const LRESULT targetStart = view.Send(SCI_GETTARGETSTART);
    const LRESULT targetEnd = view.Send(SCI_GETTARGETEND);
    view.Send(SCI_SETTARGETSTART, static_cast<WPARAM>(position));
    view.Send(SCI_SETTARGETEND, static_cast<WPARAM>(position));
    view.Send(SCI_REPLACETARGET, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.c_str()));
    view.Send(SCI_SETTARGETSTART, static_cast<WPARAM>(targetStart));
    view.Send(SCI_SETTARGETEND, static_cast<WPARAM>(targetEnd));
}

}  // namespace

void CloseTypedTag(const EditorView &view, IDocument *document, int ch) {
    if (ch != '>')
        return;
    // Each caret's tag is read before anything is inserted, and the tags go
    // in from the last caret back, so no insertion moves a place still to come.
    std::vector<std::pair<int, std::string>> closings;
    for (int caret : Carets(view)) {
        std::string closingTag = ClosingTagBefore(view, document, caret);
        if (!closingTag.empty())
            closings.push_back({caret, closingTag});
    }
    if (closings.empty())
        return;
    std::sort(closings.begin(), closings.end(),
        [](const std::pair<int, std::string> &a, const std::pair<int, std::string> &b) { return a.first > b.first; });
    view.Send(SCI_BEGINUNDOACTION);
    for (size_t i = 0; i < closings.size(); ++i)
        if (i == 0 || closings[i].first != closings[i - 1].first)
            InsertUnrecorded(view, closings[i].first, closings[i].second);
    view.Send(SCI_ENDUNDOACTION);
}
