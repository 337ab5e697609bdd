/*
 * Plays the editor and its two views for the plug-in: it hands over window handles, sends
 * notifications, and answers the messages that come back through Procedure. Each message is
 * recorded first and then answered from the host's fields, unless a test has forced an answer.
 * Typing, macros, undo, indicators, lists and call tips all work on the same caret and documents,
 * so an insertion into the main document has to go through InsertAt to keep them in step. A
 * completion list lives on between key presses and is searched again after each one, as the text
 * from its start to the caret grows.
 */
#include "tests/support/FakeHost.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "plugin/PluginExports.h"
#include "plugin/PluginObjects.h"
#include "tests/support/ComponentList.h"

namespace {

enum class CharClass { Word, Space, LineEnd, Punctuation };

// Line ends are tested first because they also lie below the space. A zero byte, which CharAt
// gives outside the text, counts as a space and so ends a word.
CharClass ClassOf(char c) {
    const unsigned char value = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n')
        return CharClass::LineEnd;
    if (value <= ' ')
        return CharClass::Space;
    // The editing component's default classes: bytes from 128 up are word
    // characters, as the pieces of a letter of the code page.
    if (value >= 0x80 || std::isalnum(value) || c == '_')
        return CharClass::Word;
    return CharClass::Punctuation;
}

char CharAt(const MemoryDocument &document, int position) {
    if (position < 0 || position >= document.Length())
        return 0;
    return document.Text()[position];
}

// Strips the flag bits, so that a header and a plain line of the same depth compare as equal:
// 0x2401 becomes 0x401.
int NumberOf(int level) {
    return level & SC_FOLDLEVELNUMBERMASK;
}

bool IsHeader(int level) {
    return (level & SC_FOLDLEVELHEADERFLAG) != 0;
}

std::string TextAt(LPARAM lParam) {
    const char *text = reinterpret_cast<const char *>(lParam);
    return text ? std::string(text) : std::string();
}

// The messages that change the text or move the caret which the component's
// macro recorder records (among others the plug-in never sends); the target
// messages and SCI_REPLACETARGET are not among them.
bool RecordedInMacro(UINT message) {
    switch (message) {
    case 2001:  // SCI_ADDTEXT
    case SCI_INSERTTEXT:
    case 2004:  // SCI_CLEARALL
    case 2025:  // SCI_GOTOPOS
    case 2170:  // SCI_REPLACESEL
    case 2179:  // SCI_PASTE
    case 2180:  // SCI_CLEAR
    case 2282:  // SCI_APPENDTEXT
    case 2329:  // SCI_NEWLINE
        return true;
    default:
        return false;
    }
}

}  // namespace

// The first line and lines outside the document have no parent, which is answered as -1.
int FoldParent(const MemoryDocument &document, int line) {
    if (line <= 0 || line >= document.LineCount())
        return -1;
    const int level = NumberOf(document.GetLevel(line));
    // The nearest header above with a smaller number wins. Under headers of 0x400 and 0x401, a
    // line of 0x402 belongs to the second, while a line of 0x401 passes over its equal and belongs
    // to the first.
    for (int look = line - 1; look >= 0; --look) {
        const int lookLevel = document.GetLevel(look);
        if (IsHeader(lookLevel) && NumberOf(lookLevel) < level)
            return look;
    }
    return -1;
}

// In "a <cf" position 5 leads back to 3. From 3, with word characters only, it stays at 3; without
// that limit the run of the character before is followed, here the "<", giving 2.
int WordStartPosition(const MemoryDocument &document, int position, bool onlyWordCharacters) {
    if (position <= 0)
        return 0;
    if (position > document.Length())
        position = document.Length();
    const CharClass start = onlyWordCharacters ? CharClass::Word : ClassOf(CharAt(document, position - 1));
    while (position > 0 && ClassOf(CharAt(document, position - 1)) == start)
        --position;
    return position;
}

// Each window object carries this host and its own identity, and its address serves as the handle.
// That is how the static procedure finds the right host. Indicator 27 starts with a look already
// set, as the editor's own.
FakeHost::FakeHost()
    : indicatorLooks{{27, {{SCI_INDICSETSTYLE, 8}, {SCI_INDICSETFORE, 0xFF8000}, {SCI_INDICSETALPHA, 100},
                          {SCI_INDICSETOUTLINEALPHA, 200}, {SCI_INDICSETUNDER, 1}}}},
      hostWindow{&Procedure, this, Window::Host},
      mainView{&Procedure, this, Window::MainView},
      secondView{&Procedure, this, Window::SecondView} {}

FakeHost::~FakeHost() {
    // A later host may have been attached since; leave the plug-in to it.
    if (!attached || nppData._nppHandle != HostHandle())
        return;
    // The plug-in hears of the shutdown while it still holds this host's handles; they are nulled
    // afterwards so that it keeps none to a destroyed object.
    Notify(NPPN_SHUTDOWN);
    setInfo(NppData{nullptr, nullptr, nullptr});
}

WNDPROC FakeHost::OwnProcedure() {
    return &Procedure;
}

void FakeHost::Attach() {
    // Tips and marks followed in an earlier host's views are in no view of this one.
    thePlugin.assist.tips.Forget();
    thePlugin.assist.tagMarks.Forget();
    setInfo(Data());
    attached = true;
    int count = 0;
    // The menu items are asked for after the handles have been set. Each gets the first id plus
    // its index, the same sum by which RunMenuCommand's siblings look up its check mark.
    FuncItem *items = getFuncsArray(&count);
    menuChecks.clear();
    for (int i = 0; items && i < count; ++i) {
        items[i]._cmdID = firstCommandId + i;
        menuChecks[firstCommandId + i] = items[i]._init2Check;
    }
}

void FakeHost::RunMenuCommand(int index) {
    int count = 0;
    FuncItem *items = getFuncsArray(&count);
    // An index outside the menu and an item without a function are passed over silently.
    if (index >= 0 && index < count && items[index]._pFunc)
        items[index]._pFunc();
}

// The state comes from Attach and from later NPPM_SETMENUITEMCHECK messages, not from the item
// array. An unknown item counts as unchecked.
bool FakeHost::MenuChecked(int index) const {
    const auto found = menuChecks.find(firstCommandId + index);
    return found != menuChecks.end() && found->second;
}

void FakeHost::Notify(unsigned int code, uintptr_t idFrom) {
    NotifyFrom(HostHandle(), code, idFrom);
}

void FakeHost::NotifyFrom(HWND sender, unsigned int code, uintptr_t idFrom, int ch) {
    // Zeroed first, so the fields that a notification does not use hold 0 instead of leftovers.
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = sender;
    notification.nmhdr.idFrom = idFrom;
    notification.nmhdr.code = code;
    notification.ch = ch;
    beNotified(&notification);
}

void FakeHost::NotifyCharAdded(int ch) {
    NotifyFrom(CurrentViewHandle(), SCN_CHARADDED, 0, ch);
}

// The editor styles up to what it shows; an empty document asks the lexer
// for nothing, so a new page has never been styled when its first
// character arrives.
void FakeHost::StyleDocument() {
    if (lexer && document.Length() > 0)
        LexWhole(*lexer, document);
}

// The order of one key press in the editor: the character goes in, the
// plug-ins hear of it, then the editor's word completion, then the open list
// (whoever showed it) searches for what was typed since its start.
void FakeHost::Type(const std::string &characters) {
    // The view is settled once for the whole string. Both views share one caret, but each may show
    // its own document with its own lexer.
    const bool second = ShowsSecondDocument(currentView == 0 ? Window::MainView : Window::SecondView);
    MemoryDocument &typedIn = second ? *secondDocument : document;
    ILexer *typedLexer = second ? secondLexer : lexer;
    for (const char c : characters) {
        if (recordingMacro)
            macro.push_back(Message{Window::MainView, 2170, 0, 0, std::string(1, c)});  // SCI_REPLACESEL
        // Taken before the insertion, so that a typed line break restyles from the line it was
        // typed in and not from the new one.
        const int line = typedIn.LineFromPosition(caret);
        // Text for the second document goes in directly. The undo steps and indicators belong to
        // the main document and must not shift with it.
        if (second)
            typedIn.InsertText(caret, std::string(1, c));
        else
            InsertAt(caret, std::string(1, c));
        // InsertAt leaves a caret at the insertion point where it is, so typing moves it on here,
        // before the plug-in asks for the position.
        ++caret;
        // Passed as an unsigned byte: 0xE4 arrives as 228, not as a negative number.
        NotifyCharAdded(static_cast<unsigned char>(c));
        RunWordCompletion(typedIn);
        if (autoCompletionActive)
            SearchCompletionList(typedIn);
        // Styling follows the notification, so while the plug-in handles a character, that
        // character has not yet been styled unless the plug-in asks for it with SCI_COLOURISE.
        if (typedLexer)
            LexFromLine(*typedLexer, typedIn, line);
        if (updatesUI)
            NotifyUpdateUI(SC_UPDATE_CONTENT | SC_UPDATE_SELECTION);
    }
}

void FakeHost::MoveCaret(int position) {
    caret = position;
    NotifyUpdateUI(SC_UPDATE_SELECTION);
}

void FakeHost::NotifyUpdateUI(int updated) {
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = CurrentViewHandle();
    notification.nmhdr.code = SCN_UPDATEUI;
    notification.updated = updated;
    beNotified(&notification);
    // Wiping comes after the plug-in has been told, so any mark it just set with indicator 27 is
    // lost, while marks in other indicators stay.
    if (editorClearsTagMatch) {
        std::vector<int> &values = Indicator(27);
        std::fill(values.begin(), values.end(), 0);
    }
}

void FakeHost::ClickCallTip(int position) {
    SCNotification notification = {};
    notification.nmhdr.hwndFrom = CurrentViewHandle();
    notification.nmhdr.code = SCN_CALLTIPCLICK;
    notification.position = position;
    beNotified(&notification);
}

// The position must lie between 0 and the document's length, since it is also used as an offset
// into the indicator values.
void FakeHost::InsertAt(int position, const std::string &text) {
    // The document may have been given a new text since an indicator was set.
    for (auto &entry : indicators)
        entry.second.resize(static_cast<size_t>(document.Length()), 0);
    document.InsertText(position, text);
    // New text enters unmarked, even inside a marked range: values 1 1 with one byte inserted at 1
    // become 1 0 1.
    for (auto &entry : indicators)
        entry.second.insert(entry.second.begin() + position, text.size(), 0);
    // The caret moves with the text after it; at the insertion it stays,
    // unless the user typed there.
    RecordInsert(position, text);
    // With three bytes inserted at 5, a caret at 5 stays there and one at 6 moves to 9. The other
    // carets follow the same rule.
    if (caret > position)
        caret += static_cast<int>(text.size());
    for (int &other : otherCarets)
        if (other > position)
            other += static_cast<int>(text.size());
}

void FakeHost::PlayMacro() {
    // Works on a copy, because Type and the plug-in's insertions append to the macro while
    // recording is on, which would disturb the loop.
    const std::vector<Message> steps = macro;
    for (const Message &step : steps) {
        if (step.message == 2170 && step.text.size() == 1)
            Type(step.text);
        else if (step.message == SCI_INSERTTEXT)
            AnswerView(step.window, SCI_INSERTTEXT, step.wParam, reinterpret_cast<LPARAM>(step.text.c_str()));
    }
}

void FakeHost::RecordInsert(int position, const std::string &text) {
    // Inside an open group each insertion is kept separately in the group's step, so one undo
    // takes them all back.
    if (undoGroupDepth > 0 && !undoSteps.empty()) {
        undoSteps.back().inserts.push_back({position, text});
        return;
    }
    if (!undoSteps.empty() && undoSteps.back().mayContinue) {
        auto &last = undoSteps.back().inserts.back();
        // Insertions that follow on directly join the last one: "c" at 3 and then "f" at 4 become
        // "cf" at 3. A closed group never takes part, because its step is marked as not to be
        // continued.
        if (position == last.first + static_cast<int>(last.second.size())) {
            last.second += text;
            return;
        }
    }
    UndoStep step;
    step.inserts.push_back({position, text});
    undoSteps.push_back(step);
}

void FakeHost::Undo() {
    if (undoSteps.empty())
        return;
    const UndoStep step = undoSteps.back();
    undoSteps.pop_back();
    // The values are brought to the document's length first, so that the ranges erased along with
    // the text exist.
    for (auto &entry : indicators)
        entry.second.resize(static_cast<size_t>(document.Length()), 0);
    // Backwards, since each position holds for the text as it was at that insertion. After "x" at
    // 5 and "ab" at 2, the "x" stands at 7; only when "ab" is gone is it at 5 again.
    for (auto it = step.inserts.rbegin(); it != step.inserts.rend(); ++it) {
        const int length = static_cast<int>(it->second.size());
        document.DeleteText(it->first, length);
        for (auto &entry : indicators)
            entry.second.erase(entry.second.begin() + it->first, entry.second.begin() + it->first + length);
        // Set on every round, so the caret ends where the step's earliest insertion began.
        caret = it->first;
    }
    if (lexer)
        LexWhole(*lexer, document);
}

// Holds one value for each byte of the main document. An unknown indicator is created with zeros,
// and a stale length is corrected before the reference is handed out. The next change of the text
// makes it stale again.
std::vector<int> &FakeHost::Indicator(int indicator) {
    std::vector<int> &values = indicators[indicator];
    values.resize(static_cast<size_t>(document.Length()), 0);
    return values;
}

int FakeHost::IndicatorValueAt(int indicator, int position) const {
    const auto found = indicators.find(indicator);
    // Unlike Indicator, this cannot resize, so positions beyond the stored values are answered as
    // unmarked.
    if (found == indicators.end() || position < 0 || position >= document.Length() ||
        position >= static_cast<int>(found->second.size()))
        return 0;
    return found->second[static_cast<size_t>(position)];
}

// Ranges are written with the end exclusive: the values 0 1 1 0 1 give "1-3 4-5". Neighbouring
// marked bytes join into one range, whatever their values.
std::string FakeHost::IndicatorRanges(int indicator) const {
    std::string ranges;
    const auto found = indicators.find(indicator);
    if (found == indicators.end())
        return ranges;
    const std::vector<int> &values = found->second;
    // The text may have become shorter or longer since the values were last resized, so only the
    // part common to both is read.
    const size_t length = std::min(values.size(), static_cast<size_t>(document.Length()));
    for (size_t i = 0; i < length;) {
        if (!values[i]) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < length && values[end])
            ++end;
        if (!ranges.empty())
            ranges += ' ';
        ranges += std::to_string(i) + "-" + std::to_string(end);
        i = end;
    }
    return ranges;
}

// The component shows a list or a call tip, never both: a list takes the tip down.
void FakeHost::ShowCompletionList(const MemoryDocument &shown, int typed, const std::string &text, char separator) {
    callTipActive = false;
    autoCompletionActive = true;
    // The start is the caret at the time of showing, and typed says how many bytes before it
    // already belong to the word. Later searches count back from this fixed point.
    autoCompletionStart = caret;
    autoCompletionTyped = typed;
    autoCompletionEntries = component::SplitList(text, separator);
    autoCompletionCurrent = 0;
    // With nothing typed there is nothing to search for, and the list opens on its first entry.
    // Otherwise it may hide at once if no entry fits.
    if (typed > 0)
        SearchCompletionList(shown);
}

void FakeHost::SearchCompletionList(const MemoryDocument &shown) {
    // A list shown at 6 with two bytes typed searches from 4. After one more key the caret is at 7
    // and the three bytes from 4 are looked up.
    const int from = autoCompletionStart - autoCompletionTyped;
    // A caret moved back before the word, or a text that no longer reaches it, closes the list
    // instead of cutting an impossible range.
    if (from < 0 || from > caret || caret > shown.Length()) {
        autoCompletionActive = false;
        return;
    }
    const std::string typed = shown.Text().substr(static_cast<size_t>(from), static_cast<size_t>(caret - from));
    autoCompletionCurrent = component::SearchList(autoCompletionEntries, typed, autoCompletionIgnoreCase);
    if (autoCompletionCurrent < 0)
        autoCompletionActive = false;
}

// Notepad++'s word completion from the first character: the words of the
// document, other than the one being typed, that begin with it, sorted.
void FakeHost::RunWordCompletion(const MemoryDocument &shown) {
    // Runs after the plug-in has been notified, so a list it has just shown keeps the editor's own
    // from appearing.
    if (!wordCompletion || autoCompletionActive)
        return;
    const int start = WordStartPosition(shown, caret, true);
    if (start >= caret)
        return;
    const std::string &text = shown.Text();
    const std::string typed = text.substr(static_cast<size_t>(start), static_cast<size_t>(caret - start));
    auto lower = [](std::string word) {
        for (char &c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return word;
    };
    std::set<std::string> words;
    int position = 0;
    while (position < static_cast<int>(text.size())) {
        if (ClassOf(text[position]) != CharClass::Word) {
            ++position;
            continue;
        }
        const int wordStart = position;
        while (position < static_cast<int>(text.size()) && ClassOf(text[position]) == CharClass::Word)
            ++position;
        const std::string word = text.substr(static_cast<size_t>(wordStart), static_cast<size_t>(position - wordStart));
        // The word being typed is known by its place, not its spelling. Elsewhere only longer
        // words count: with "na" typed, "name" is offered and another "na" is not.
        const bool atCaret = wordStart <= caret && caret <= position;
        if (!atCaret && word.size() > typed.size() && lower(word.substr(0, typed.size())) == lower(typed))
            words.insert(word);
    }
    if (words.empty())
        return;
    std::string list;
    for (const std::string &word : words)
        list += (list.empty() ? "" : " ") + word;
    editorWordLists.push_back(list);
    // Both settings stay in force after this list. Whoever shows the next one with another
    // separator must set it first, or its text will be split at spaces.
    autoCompletionIgnoreCase = true;
    autoCompletionSeparator = ' ';
    ShowCompletionList(shown, static_cast<int>(typed.size()), list, ' ');
}

int FakeHost::Sent(UINT message) const {
    int count = 0;
    for (const Message &sent : messages)
        count += sent.message == message;
    return count;
}

// The pointer leads into the record and holds only until a message is added or the record is
// cleared.
const FakeHost::Message *FakeHost::Last(UINT message) const {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->message == message)
            return &*it;
    return nullptr;
}

const FakeHost::Message &FakeHost::LastSent(UINT message) const {
    if (const Message *sent = Last(message))
        return *sent;
    ADD_FAILURE() << "message " << message << " was never sent";
    return noMessage;
}

// Texts are copied only for lists and call tips; for other messages each match adds an empty
// string.
std::vector<std::string> FakeHost::TextsOf(UINT message) const {
    std::vector<std::string> texts;
    for (const Message &sent : messages)
        if (sent.message == message)
            texts.push_back(sent.text);
    return texts;
}

std::vector<std::string> FakeHost::ListsShown() const {
    return TextsOf(SCI_AUTOCSHOW);
}

std::vector<std::string> FakeHost::CallTips() const {
    return TextsOf(SCI_CALLTIPSHOW);
}

LRESULT FakeHost::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // The handle is the address of one of the host's own window objects, so no table of windows is
    // needed.
    WindowObject *window = static_cast<WindowObject *>(handle);
    return window->owner->Answer(window->window, message, wParam, lParam);
}

LRESULT FakeHost::Answer(Window window, UINT message, WPARAM wParam, LPARAM lParam) {
    Message record{window, message, wParam, lParam, std::string()};
    // Copied now, because the sender's buffer may be gone by the time a test reads the record.
    if (message == SCI_AUTOCSHOW || message == SCI_CALLTIPSHOW)
        record.text = TextAt(lParam);
    messages.push_back(record);
    // The macro's copy also gets the text, which playing back an insertion needs. The entry in the
    // message record has already been stored without it.
    if (recordingMacro && window != Window::Host && RecordedInMacro(message)) {
        record.text = TextAt(lParam);
        macro.push_back(record);
    }
    return window == Window::Host ? AnswerHost(message, wParam, lParam) : AnswerView(window, message, wParam, lParam);
}

LRESULT FakeHost::AnswerHost(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case NPPM_GETCURRENTSCINTILLA:
        if (lParam)
            *reinterpret_cast<int *>(lParam) = currentView;
        return 1;
    case NPPM_GETCURRENTLANGTYPE:
        if (lParam)
            *reinterpret_cast<int *>(lParam) = languageType;
        return 1;
    case NPPM_GETPLUGINSCONFIGDIR: {
        WCHAR *buffer = reinterpret_cast<WCHAR *>(lParam);
        const size_t size = wParam;
        if (!answersConfigDir || !buffer || size == 0)
            return 0;
        // This way of answering fills up to the whole buffer and writes no closing zero, so the
        // caller meets a path that it has to end itself.
        if (!terminatesConfigDir) {
            configDir.copy(buffer, configDir.size() < size ? configDir.size() : size);
            return 1;
        }
        // One place is kept for the zero: a buffer of 4 receives three characters of a longer path
        // and the terminator. The size counts characters, not bytes.
        const size_t length = configDir.size() < size ? configDir.size() : size - 1;
        configDir.copy(buffer, length);
        buffer[length] = 0;
        return 1;
    }
    case NPPM_GETCURRENTBUFFERID:
        return bufferId;
    case NPPM_ALLOCATEINDICATOR:
        // Only a request for exactly one indicator is granted, and only when the test has provided
        // a number above 0.
        if (allocatedIndicator <= 0 || wParam != 1 || !lParam)
            return 0;
        *reinterpret_cast<int *>(lParam) = allocatedIndicator;
        return 1;
    case NPPM_SETMENUITEMCHECK:
        menuChecks[static_cast<int>(wParam)] = lParam != 0;
        return 1;
    case NPPM_ISDARKMODEENABLED:
        return darkModeAnswer;
    case NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR:
        return defaultBackgroundAnswer;
    case NPPM_GETCURRENTDIRECTORY: {
        WCHAR *buffer = reinterpret_cast<WCHAR *>(lParam);
        // The buffer must hold the name and its zero. A size equal to the name's length is refused
        // and nothing is written.
        if (!buffer || wParam <= currentDirectory.size())
            return 0;
        currentDirectory.copy(buffer, currentDirectory.size());
        buffer[currentDirectory.size()] = 0;
        return 1;
    }
    case NPPM_DOOPEN:
        openedFiles.push_back(lParam ? std::u16string(reinterpret_cast<const WCHAR *>(lParam)) : std::u16string());
        return opensFiles ? 1 : 0;
    case NPPM_SETSTATUSBAR:
        statusText = lParam ? std::u16string(reinterpret_cast<const WCHAR *>(lParam)) : std::u16string();
        return 1;
    case NPPM_GETLANGUAGENAME: {
        // Like the host: the length without a buffer, else the whole name written.
        WCHAR *buffer = reinterpret_cast<WCHAR *>(lParam);
        // No size is passed with this message, so the caller must provide room for the length plus
        // the zero.
        if (buffer) {
            languageName.copy(buffer, languageName.size());
            buffer[languageName.size()] = 0;
        }
        return static_cast<LRESULT>(languageName.size());
    }
    default:
        return 0;
    }
}

LRESULT FakeHost::AnswerView(Window window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int value = static_cast<int>(wParam);
    // This hides the member of the same name: below, document is whatever the asked view shows. It
    // is read-only, so changes go through the member or InsertAt.
    const MemoryDocument &document = ShowsSecondDocument(window) ? *secondDocument : this->document;
    ILexer *const viewLexer = ShowsSecondDocument(window) ? secondLexer : lexer;
    // An answer forced for this message with this very wParam goes before one forced for the
    // message as a whole, and either replaces the normal handling.
    const auto forcedFor = forcedAnswersFor.find({message, wParam});
    if (forcedFor != forcedAnswersFor.end())
        return forcedFor->second;
    const auto forced = forcedAnswers.find(message);
    if (forced != forcedAnswers.end()) {
        // The editor's own state still follows the list messages.
        if (message == SCI_AUTOCSHOW)
            ShowCompletionList(document, value, TextAt(lParam), static_cast<char>(autoCompletionSeparator));
        return forced->second;
    }
    // wParam is unsigned, so a negative position turns into a huge one and counts as outside. The
    // position right at the document's end does not.
    const bool positionOutside = wParam > static_cast<WPARAM>(document.Length());
    if (((message == SCI_GETCHARAT || message == SCI_GETSTYLEAT) && positionOutside) ||
        (message == SCI_GETLINESTATE && wParam >= static_cast<WPARAM>(document.LineCount())))
        ++outsideReads;
    switch (message) {
    case SCI_GETCHARAT:
        return CharAt(document, value);  // signed, as the editor answers
    case SCI_GETCURRENTPOS:
        return caret;
    case SCI_GETSTYLEAT:
        return static_cast<unsigned char>(document.StyleAt(value));
    case SCI_GETLINESTATE:
        return document.GetLineState(value);
    case SCI_AUTOCSHOW:
        ShowCompletionList(document, value, TextAt(lParam), static_cast<char>(autoCompletionSeparator));
        return 0;
    case SCI_AUTOCCANCEL:
        autoCompletionActive = false;
        return 0;
    case SCI_AUTOCACTIVE:
        return autoCompletionActive ? 1 : 0;
    case SCI_AUTOCPOSSTART:
        return autoCompletionStart;
    case SCI_AUTOCSETSEPARATOR:
        autoCompletionSeparator = value;
        return 0;
    case SCI_AUTOCGETSEPARATOR:
        return autoCompletionSeparator;
    case SCI_AUTOCSETIGNORECASE:
        autoCompletionIgnoreCase = wParam != 0;
        return 0;
    case SCI_LINEFROMPOSITION:
        return document.LineFromPosition(value);
    case SCI_GOTOPOS:
        caret = value < 0 ? 0 : (value > document.Length() ? document.Length() : value);
        return 0;
    case SCI_GETLINEENDPOSITION: {
        if (value < 0 || value >= document.LineCount())
            return 0;
        int end = value + 1 < document.LineCount() ? document.LineStart(value + 1) : document.Length();
        while (end > document.LineStart(value) && (document.Text()[end - 1] == '\n' || document.Text()[end - 1] == '\r'))
            --end;
        return end;
    }
    case SCI_POSITIONFROMLINE:
        // A negative line means the caret's line; past the last line there is none.
        if (value < 0)
            return document.LineStart(document.LineFromPosition(caret));
        return value > document.LineCount() ? -1 : document.LineStart(value);
    case SCI_GETFOLDPARENT:
        return FoldParent(document, value);
    case SCI_WORDSTARTPOSITION:
        return WordStartPosition(document, value, lParam != 0);
    case SCI_GETLENGTH:
        return document.Length();
    case SCI_INSERTTEXT: {
        const char *text = reinterpret_cast<const char *>(lParam);
        // -1 stands for the caret. The insertion itself does not move the caret when it happens
        // there, so the new text ends up after it.
        const int position = static_cast<int>(static_cast<intptr_t>(wParam)) == -1 ? caret : value;
        if (text && !ShowsSecondDocument(window) && position >= 0 && position <= document.Length())
            InsertAt(position, text);
        return 0;
    }
    case SCI_SETTARGETSTART:
        targetStart = value;
        return 0;
    case SCI_SETTARGETEND:
        targetEnd = value;
        return 0;
    case SCI_GETTARGETSTART:
        return targetStart;
    case SCI_GETTARGETEND:
        return targetEnd;
    case SCI_REPLACETARGET: {
        // Only an empty target is replaced here, which is an insertion.
        const char *text = reinterpret_cast<const char *>(lParam);
        if (!text || ShowsSecondDocument(window) || targetStart != targetEnd || targetStart < 0 ||
            targetStart > document.Length())
            return 0;
        // A negative length means that the text ends at its zero; otherwise exactly that many
        // bytes are taken.
        const std::string inserted = static_cast<intptr_t>(wParam) < 0 ? std::string(text) : std::string(text, wParam);
        InsertAt(targetStart, inserted);
        // The target covers the inserted text afterwards, so a second replacement without a new
        // target is no longer empty and does nothing.
        targetEnd = targetStart + static_cast<int>(inserted.size());
        return static_cast<LRESULT>(inserted.size());
    }
    case SCI_GETSELECTIONS:
        return 1 + static_cast<LRESULT>(otherCarets.size());
    case SCI_GETSELECTIONNCARET:
        // Selection 0 is the main caret, so the others are found one place lower: selection 2 is
        // otherCarets[1].
        if (value == 0)
            return caret;
        return value <= static_cast<int>(otherCarets.size()) ? otherCarets[static_cast<size_t>(value - 1)] : 0;
    case SCI_STARTRECORD:
        recordingMacro = true;
        macro.clear();
        return 0;
    case SCI_STOPRECORD:
        recordingMacro = false;
        return 0;
    case SCI_BEGINUNDOACTION:
        // Only the outermost begin opens a step; nested ones just count. The step refuses
        // continuation, so typing after the group starts a step of its own.
        if (undoGroupDepth++ == 0) {
            UndoStep step;
            step.mayContinue = false;
            undoSteps.push_back(step);
        }
        return 0;
    case SCI_ENDUNDOACTION:
        // The depth is lowered only when above 0, so a surplus end is harmless to the count. A
        // group that inserted nothing is dropped, or the next undo would appear to do nothing.
        if (undoGroupDepth > 0 && --undoGroupDepth == 0 && !undoSteps.empty() && undoSteps.back().inserts.empty())
            undoSteps.pop_back();
        return 0;
    case SCI_UNDO:
        Undo();
        return 0;
    case SCI_COLOURISE:
        // The lexer styles the range, as the editor asks it to.
        if (viewLexer)
            LexRange(*viewLexer, ShowsSecondDocument(window) ? *secondDocument : this->document, value,
                static_cast<int>(lParam));
        return 0;
    case SCI_CALLTIPSHOW:
        // The reverse of showing a list: the tip takes an open list down, and its highlight starts
        // empty.
        autoCompletionActive = false;
        callTipActive = true;
        callTipPosStart = caret;
        callTipText = TextAt(lParam);
        callTipHighlightStart = callTipHighlightEnd = 0;
        return 0;
    case SCI_CALLTIPCANCEL:
        callTipActive = false;
        return 0;
    case SCI_CALLTIPACTIVE:
        return callTipActive ? 1 : 0;
    case SCI_CALLTIPPOSSTART:
        return callTipPosStart;
    case SCI_CALLTIPSETHLT:
        callTipHighlightStart = value;
        callTipHighlightEnd = static_cast<int>(lParam);
        return 0;
    case SCI_INDICSETSTYLE: case SCI_INDICSETFORE: case SCI_INDICSETUNDER: case SCI_INDICSETALPHA:
    case SCI_INDICSETOUTLINEALPHA:
        // Kept under the number of the set message, for each indicator apart, which the get
        // messages below rely on.
        indicatorLooks[value][message] = lParam;
        return 0;
    case SCI_INDICGETSTYLE: case SCI_INDICGETFORE: case SCI_INDICGETUNDER: case SCI_INDICGETALPHA:
    case SCI_INDICGETOUTLINEALPHA: {
        // Each get is its set's number plus one.
        const auto look = indicatorLooks[value].find(message - 1);
        return look == indicatorLooks[value].end() ? 0 : look->second;
    }
    case SCI_SETINDICATORCURRENT:
        currentIndicator = value;
        return 0;
    case SCI_INDICATORFILLRANGE:
    case SCI_INDICATORCLEARRANGE: {
        std::vector<int> &values = Indicator(currentIndicator);
        // The range is a start and a length: 2 and 3 touch the bytes 2, 3 and 4. The wider type
        // keeps the sum from overflowing, and whatever lies outside the document is cut off.
        const long long end = static_cast<long long>(value) + lParam;
        for (long long i = value < 0 ? 0 : value; i < end && i < static_cast<long long>(values.size()); ++i)
            values[static_cast<size_t>(i)] = message == SCI_INDICATORFILLRANGE ? 1 : 0;
        return 0;
    }
    case SCI_INDICATORVALUEAT:
        return IndicatorValueAt(value, static_cast<int>(lParam));
    case SCI_PRIVATELEXERCALL:
        return viewLexer ? reinterpret_cast<LRESULT>(viewLexer->PrivateCall(value, reinterpret_cast<void *>(lParam))) : 0;
    default:
        return 0;
    }
}
