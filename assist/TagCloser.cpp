#include "assist/TagCloser.h"

#include <memory>
#include <string>

#include "assist/EditorText.h"
#include "assist/MarkupTags.h"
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

}  // namespace

void CloseTypedTag(const EditorView &view, IDocument *document, int ch) {
    if (ch != '>')
        return;
    const int caret = view.GetCurrentPos();
    const int end = caret;
    const int greater = caret - 1;
    if (greater < 0 || end > LexAccessor(document).Length())
        return;
    // The characters just typed are not styled yet: the lexer styles the
    // caret's line now, as the next paint would, so that the ">" says
    // whether it ends a tag or stands in a string, comment or expression.
    const int line = view.LineFromPosition(greater);
    if (InCfScriptRegion(view, line))
        return;
    const int lineStart = static_cast<int>(view.Send(SCI_POSITIONFROMLINE, static_cast<WPARAM>(line)));
    view.Send(SCI_COLOURISE, static_cast<WPARAM>(lineStart), static_cast<LPARAM>(end));

    const int start = greater > tagCloserReach ? greater - tagCloserReach : 0;
    const int length = end - start;
    std::unique_ptr<char[]> text(new char[length + 1]());
    std::unique_ptr<unsigned char[]> styles(new unsigned char[length]());
    ReadStyledText(document, start, end, text.get(), styles.get());

    const int last = length - 1;  // the ">"
    if (text[last] != '>' || !IsTagStyle(styles[last]))
        return;
    if (last > 0 && text[last - 1] == '/')
        return;  // self-closed
    // Back to the tag's "<"; another tag's ">" on the way means there is none.
    int at = last - 1;
    while (at >= 0 && !(IsTagStyle(styles[at]) && (text[at] == '<' || text[at] == '>')))
        --at;
    if (at < 0 || text[at] != '<')
        return;
    bool closing = false;
    int nameStart = 0, nameEnd = 0;
    char name[tagNameRoom];
    if (!ReadTagName(text.get(), length, at, closing, nameStart, nameEnd, name) || closing || nameEnd > last)
        return;
    if (!EnclosesContent(name) || InsideQuotes(text.get(), nameEnd, last))
        return;

    // The name as the user wrote it, capitals and all.
    std::string closingTag = "</";
    closingTag.append(text.get() + nameStart, text.get() + nameEnd);
    closingTag += '>';
    view.Send(SCI_BEGINUNDOACTION);
    view.Send(SCI_INSERTTEXT, static_cast<WPARAM>(caret), reinterpret_cast<LPARAM>(closingTag.c_str()));
    view.Send(SCI_ENDUNDOACTION);
}
