/*
 * Lists a receiver's methods after a dot and shows the signature of a member call as a call tip.
 * Listing and tip alike guess the receiver's type from the text before the dot, then filter one
 * table of forms by that type and by the engine. When a call has several forms, ShowMemberTip
 * shows the first and leaves them all in MemberTipChoices, and CycleMemberTip later steps through
 * them as the tip's arrows are clicked. The choices hold the view and the tip's start, so a click
 * on some other tip moves nothing.
 */
#include "assist/MemberCalls.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assist/EditorText.h"
#include "assist/FunctionTip.h"
#include "assist/ListEntry.h"
#include "assist/ReceiverType.h"
#include "assist/ShowList.h"
#include "assist/AssistState.h"
#include "assist/ViewDocument.h"
#include "platform/CompletionOrder.h"
#include "reference/FunctionEngines.h"
#include "reference/MemberFunctions.h"

namespace {

// How far back the receiver's last assignment is looked for.
constexpr int receiverReach = 32 * 1024;
// A typed method name longer than this is no method.
constexpr int methodRoom = 40;

bool EndsAnExpression(int c) {
    return IsNameCharacter(c) || c == ')' || c == ']' || c == '}' || c == '"' || c == '\'';
}

// The receiver's type from the page before the dot; -1 when not plain.
int ReceiverTypeBefore(const EditorView &view, int dot) {
    IDocument *document = AskViewDocument(view).document;
    if (!document || dot <= 0)
        return -1;
    // Only the last 32 KB before the dot are read, so an assignment further up leaves the type to
    // be guessed without it.
    const int from = dot > receiverReach ? dot - receiverReach : 0;
    try {
        std::vector<char> text(static_cast<size_t>(dot - from) + 1);
        const int length = ReadText(document, from, dot, text.data());
        return GuessReceiverType(text.data(), length);
    } catch (...) {
        // Failing to get memory counts as an unknown type, which widens the choice of methods and
        // does not stop the typing.
        return -1;
    }
}

// A negative receiver means the type is unknown and lets every form through; a form for any type
// fits every receiver.
bool FitsReceiver(const MemberForm &form, int receiver) {
    return receiver < 0 || form.type == MemberType::Any || static_cast<int>(form.type) == receiver;
}

bool Offered(const MemberForm &form, TargetEngine engine) {
    return OfferedFor(EnginesOf(form.catalogueIndex), engine);
}

// Folds only the prefix, so text must already be lower case. An empty prefix matches everything,
// which is how a bare dot lists all methods of the receiver.
bool StartsWithFolded(const char *text, const char *prefix) {
    for (; *prefix; ++text, ++prefix) {
        char c = *prefix;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (*text != c)
            return false;
    }
    return true;
}

// The methods for the receiver, each name once, that begin with typed.
std::string MethodList(int receiver, const char *typed, TargetEngine engine) {
    std::string words;
    const char *previous = "";
    for (int index = 0; index < MemberFormCount(); ++index) {
        const MemberForm &form = *MemberFormAt(index);
        if (!FitsReceiver(form, receiver) || !Offered(form, engine) || !StartsWithFolded(form.key, typed))
            continue;
        // Compares with the last key taken only, so a name is listed once as long as its forms
        // stand next to each other among those that pass the filter.
        if (std::strcmp(form.key, previous) == 0)
            continue;
        previous = form.key;
        if (!words.empty())
            words += listSeparator;
        words += form.method;
    }
    // Sorted by the completion order because the component halves its way through the list and
    // would miss entries in a list sorted otherwise.
    return SortCompletionList(words.data(), words.size(), listSeparator);
}

// The forms of the method for the receiver: those the engines written for
// have, or, when they have none, every one (the tip then says so).
int FormsOf(const char *name, int receiver, TargetEngine engine, int *forms, int room) {
    int count = 0;
    // The second pass runs only if the first found nothing, and it drops the engine test but keeps
    // the receiver test. The name is compared exactly, so it must come in the case of the keys.
    for (int pass = 0; pass < 2 && count == 0; ++pass) {
        for (int index = 0; index < MemberFormCount() && count < room; ++index) {
            const MemberForm &form = *MemberFormAt(index);
            if (std::strcmp(form.key, name) == 0 && FitsReceiver(form, receiver) &&
                (pass == 1 || Offered(form, engine)))
                forms[count++] = index;
        }
    }
    return count;
}

// The tip of one form; with others to cycle, the arrows and its place first.
bool MemberTipText(int formIndex, int place, int total, TargetEngine engine, char *text, size_t capacity) {
    const MemberForm &form = *MemberFormAt(formIndex);
    int prefix = 0;
    if (total > 1) {
        // The editing component draws \001 as an up arrow and \002 as a down one.
        prefix = std::snprintf(text, capacity, "\001 %d of %d \002 ", place + 1, total);
        // snprintf answers the length it needed, so a value of capacity or more means the prefix
        // was cut. Otherwise the signature is written over its terminator.
        if (prefix < 0 || static_cast<size_t>(prefix) >= capacity)
            return false;
    }
    if (!FormatFunctionTip(MemberSignature(form), text + prefix, capacity - static_cast<size_t>(prefix)))
        return false;
    AppendEngineNote(EnginesOf(form.catalogueIndex), engine, text, capacity);
    return true;
}

}  // namespace

void MemberTipChoices::Keep(HWND inView, int start, int at, const int *chosen, int chosenCount) {
    view = inView;
    callStart = start;
    shownAt = at;
    // Forms beyond the eighth are dropped, as the array has no room for them.
    count = chosenCount < room ? chosenCount : room;
    for (int i = 0; i < count; ++i)
        forms[i] = chosen[i];
    // The tip on screen shows the first form, so stepping starts from there.
    current = 0;
}

bool MemberTipChoices::Step(HWND fromView, int at, int direction, int &form, int &place, int &total) {
    if (count < 2 || fromView != view || at != shownAt)
        return false;
    // Going back adds count - 1 to stay clear of a negative remainder: with three forms, back from
    // 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
    current = (current + (direction < 0 ? count - 1 : 1)) % count;
    form = forms[current];
    place = current;
    total = count;
    return true;
}

bool FollowsMemberDot(const EditorView &view, int wordStart) {
    return wordStart >= 2 && view.GetCharAt(wordStart - 1) == '.' && EndsAnExpression(view.GetCharAt(wordStart - 2));
}

bool OfferMemberMethods(const CaretContext &ctx) {
    const bool dotTyped = ctx.typedLength == 0 && ctx.caretPos >= 1 && ctx.view.GetCharAt(ctx.caretPos - 1) == '.';
    // Right after the dot no word has begun, so the method's place is the caret itself.
    const int wordStart = dotTyped ? ctx.caretPos : ctx.wordStart;
    if (!FollowsMemberDot(ctx.view, wordStart))
        return false;
    // A number such as 1.5 has no methods: the dot follows digits only.
    int before = wordStart - 1;
    // Goes back to the start of the name before the dot: "1.5" arrives at "1" and is turned away,
    // while "a1.x" arrives at "a" and goes on.
    while (before > 0 && IsNameCharacter(ctx.view.GetCharAt(before - 1)))
        --before;
    const int first = ctx.view.GetCharAt(before);
    if (first >= '0' && first <= '9')
        return false;
    // Keeps the copy below within its 41 bytes. The answer is still true, since a long word after
    // a dot is no global name either.
    if (ctx.typedLength > methodRoom)
        return true;
    char typed[methodRoom + 1];
    for (int i = 0; i < ctx.typedLength; ++i)
        typed[i] = static_cast<char>(ctx.view.GetCharAt(ctx.wordStart + i));
    typed[ctx.typedLength] = '\0';
    try {
        const int receiver = ReceiverTypeBefore(ctx.view, wordStart - 1);
        const std::string list = MethodList(receiver, typed, ctx.assist.settings.engine);
        if (!list.empty())
            ShowList(ctx, ctx.typedLength, list.c_str());
    } catch (...) {
    }
    // True even when the list was empty or building it failed, because the place after the dot
    // belongs to methods.
    return true;
}

bool ShowMemberTip(const CaretContext &ctx, int wordStart, const char *name) {
    int forms[MemberTipChoices::room];
    // wordStart - 1 is the dot, and the text read for the type ends just before it. The caller
    // must therefore have found a dot there.
    const int count = FormsOf(name, ReceiverTypeBefore(ctx.view, wordStart - 1), ctx.assist.settings.engine, forms,
                              MemberTipChoices::room);
    if (count == 0)
        return false;
    char text[functionTipCapacity];
    if (!MemberTipText(forms[0], 0, count, ctx.assist.settings.engine, text, sizeof text))
        return false;
    ctx.view.Send(SCI_CALLTIPSHOW, static_cast<WPARAM>(ctx.caretPos), reinterpret_cast<LPARAM>(text));
    ctx.assist.tips.Track(ctx.view, ctx.caretPos, text);
    // Kept for a single form too, which replaces the choices of an earlier call; Step then refuses
    // to move.
    if (ctx.memberTips)
        ctx.memberTips->Keep(ctx.view.handle, ctx.caretPos, ctx.caretPos, forms, count);
    return true;
}

void CycleMemberTip(MemberTipChoices &choices, AssistState &assist, const HostWindow &host, HWND from, int position) {
    if (position != 1 && position != 2)
        return;
    const EditorView view = host.GetCurrentScintilla();
    // A click counts only while its view is the current one and the tip is still open.
    if (!view.handle || view.handle != from || view.Send(SCI_CALLTIPACTIVE) == 0)
        return;
    const int shownAt = static_cast<int>(view.Send(SCI_CALLTIPPOSSTART));
    int form = 0, place = 0, total = 0;
    if (!choices.Step(from, shownAt, position == 1 ? -1 : 1, form, place, total))
        return;
    char text[functionTipCapacity];
    if (!MemberTipText(form, place, total, assist.settings.engine, text, sizeof text))
        return;
    // Shown at the place of the call again, so the tip stays put while the caret moves through the
    // arguments.
    view.Send(SCI_CALLTIPSHOW, static_cast<WPARAM>(choices.CallStart()), reinterpret_cast<LPARAM>(text));
    const int now = static_cast<int>(view.Send(SCI_CALLTIPPOSSTART));
    // The editor may report another start for the new tip than for the last one. Without storing
    // it, the next click would fail the comparison in Step.
    choices.ShownAgain(now);
    assist.tips.Replace(view, now, text);
    // The highlight goes on from the caret's argument, as for any call.
    IDocument *document = AskViewDocument(view).document;
    if (document)
        assist.tips.Follow(view, document, static_cast<int>(host.Send(NPPM_GETCURRENTBUFFERID)));
}
