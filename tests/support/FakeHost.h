// A host editor for tests on the stand-in window contract: one host window
// and two editing views, each an object whose first member is its window
// procedure. The views answer from `document` (both views show it, unless the
// second view is given a document of its own) and from the settable fields below; every message that reaches any of the three
// windows is recorded, lists and call tips with their texts copied.
//
//   FakeHost host;
//   host.document.SetText("<cfset x = 1>");
//   host.caret = 6;
//   host.Attach();                       // setInfo with the three windows
//   host.NotifyCharAdded('s');
//   EXPECT_EQ(host.Sent(SCI_AUTOCSHOW), 1);
//   EXPECT_EQ(host.ListsShown().back(), "...");
//
// With a lexer set, Type() plays the user at the keyboard: each character is
// inserted at the caret, the caret moves past it, SCN_CHARADDED goes out, and
// the lexer restyles from the line of the insertion before the next one, as
// the editor does (it styles on the next paint, after the notification),
// and then SCN_UPDATEUI tells of the changed text and caret, as the editor
// does after painting. MoveCaret() moves the caret as the arrow keys do.
//
// What the editing component keeps besides the text is modelled as far as
// the plug-in uses it: indicators (a value per character for each number),
// the call tip (shown, where, its highlighted range, hidden), and undo
// steps: typed characters and inserted text join the step before when they
// continue it at its end, SCI_BEGINUNDOACTION ... SCI_ENDUNDOACTION makes a
// step of its own, and SCI_UNDO (or Undo()) takes the latest step back.
//
// the editor does (it styles on the next paint, after the notification).
//
// The completion list behaves as the editing component's (ComponentList.h):
// SCI_AUTOCSHOW keeps the entries as given and the caret as the list's
// start; after the plug-in has heard of a typed character, the open list
// searches for the text typed since its start and hides itself when nothing
// is found. With wordCompletion, the editor's own word completion runs after
// the plug-in as Notepad++'s does by default: when no list is open, it shows
// the document's other words that begin with the word at the caret.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ILexer.h"
#include "platform/NppInterface.h"
#include "tests/support/MemoryDocument.h"

class FakeHost {
public:
    enum class Window { Host, MainView, SecondView };

    struct Message {
        Window window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // For SCI_AUTOCSHOW and SCI_CALLTIPSHOW: the text the plug-in passed.
        std::string text;
    };

    FakeHost();
    // Shuts the plug-in down and clears its handles if it is still attached here.
    ~FakeHost();
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;

    // What both views show.
    MemoryDocument document;
    int caret = 0;
    // 0: the main view has the focus; 1: the second one.
    int currentView = 0;
    int bufferId = 1;
    int languageType = L_EXTERNAL;
    // NPPM_GETLANGUAGENAME's answer, for any language type.
    std::u16string languageName;
    // NPPM_GETCURRENTDIRECTORY's answer: the current document's folder.
    std::u16string currentDirectory;
    // The paths NPPM_DOOPEN was asked to open, and whether it answers that it did.
    std::vector<std::u16string> openedFiles;
    bool opensFiles = true;
    // The latest NPPM_SETSTATUSBAR text.
    std::u16string statusText;
    std::u16string configDir;
    // false: the host leaves the buffer of NPPM_GETPLUGINSCONFIGDIR untouched.
    bool answersConfigDir = true;
    // false: the answer is copied without a terminator, up to the whole buffer.
    bool terminatesConfigDir = true;
    // Answers to NPPM_ISDARKMODEENABLED and NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR
    // (a COLORREF); 0 is what an editor that does not know the message answers.
    LRESULT darkModeAnswer = 0;
    LRESULT defaultBackgroundAnswer = 0;
    // Set by SCI_AUTOCSHOW, cleared by SCI_AUTOCCANCEL and by the list's
    // search finding nothing, as the editor does. A list opened here by
    // hand has no entries unless they are given too.
    bool autoCompletionActive = false;
    int autoCompletionSeparator = ' ';
    bool autoCompletionIgnoreCase = false;
    // SCI_AUTOCPOSSTART: the caret when the list was shown.
    int autoCompletionStart = 0;
    // Characters of the entry that were typed before the list was shown.
    int autoCompletionTyped = 0;
    std::vector<std::string> autoCompletionEntries;
    // The entry the latest search landed on, -1 for none.
    int autoCompletionCurrent = -1;
    // The editor's own word completion (on by default in Notepad++).
    bool wordCompletion = true;
    // Answers the views give to these messages instead of their own, as a
    // host that answers -1 or garbage would.
    std::map<UINT, LRESULT> forcedAnswers;
    // The same for one message with one wParam only (a line, a position),
    // as a host whose answer for one line is wrong; asked before forcedAnswers.
    std::map<std::pair<UINT, WPARAM>, LRESULT> forcedAnswersFor;
    // Characters, styles and line states the views were asked for outside
    // the document (a position before it or past its end, a line it lacks).
    int outsideReads = 0;
    enum : int { firstCommandId = 22000 };
    // Check marks by command number.
    std::map<int, bool> menuChecks;
    // The call tip: shown by SCI_CALLTIPSHOW (where the caret stood, as the
    // editor records it), hidden by SCI_CALLTIPCANCEL or HideCallTip().
    bool callTipActive = false;
    int callTipPosStart = 0;
    std::string callTipText;
    int callTipHighlightStart = 0;
    int callTipHighlightEnd = 0;
    // Undo steps, each a list of insertions (position, text) in order.
    struct UndoStep {
        std::vector<std::pair<int, std::string>> inserts;
        bool mayContinue = true;
    };
    std::vector<UndoStep> undoSteps;
    int undoGroupDepth = 0;
    // The editor's own tag matching, which after the plug-ins have seen
    // SCN_UPDATEUI (whatever changed) clears indicator 27 in every document
    // (and marks HTML tags only in HTML and XML).
    bool editorClearsTagMatch = true;
    // NPPM_ALLOCATEINDICATOR's answer: the first indicator handed out, or 0
    // for an editor before 8.5.6, which does not know the message.
    int allocatedIndicator = 12;
    // How each indicator is drawn, by SCI_INDICSET... number (style, colour,
    // alphas, under); the editor's 27 as a theme sets it.
    std::map<int, std::map<UINT, LRESULT>> indicatorLooks;
    // Further carets of a multiple selection (or the lines of a rectangular
    // one), besides caret, the main one; they move with inserted text.
    std::vector<int> otherCarets;
    // The target of SCI_REPLACETARGET.
    int targetStart = 0;
    int targetEnd = 0;
    // The editor's macro recorder, between SCI_STARTRECORD and
    // SCI_STOPRECORD: what the user types (as SCI_REPLACESEL) and the
    // messages any plug-in sends that the component records, in order.
    bool recordingMacro = false;
    std::vector<Message> macro;
    // Plays the macro back as Notepad++ does: a recorded character is typed
    // again (and SCN_CHARADDED goes out for it), a recorded insertion is
    // made again at its recorded position.
    void PlayMacro();
    // false: Type() leaves out SCN_UPDATEUI, for tests of the character
    // notification alone.
    bool updatesUI = true;
    // Restyles the document as the user types; not owned. SCI_PRIVATELEXERCALL
    // to a view reaches the lexer of that view's document, as in the editor.
    ILexer *lexer = nullptr;
    // A split view with two buffers: the second view shows this document,
    // whose own lexer is secondLexer (null: none). Not owned.
    MemoryDocument *secondDocument = nullptr;
    ILexer *secondLexer = nullptr;

    HWND HostHandle() { return &hostWindow; }
    HWND MainHandle() { return &mainView; }
    HWND SecondHandle() { return &secondView; }
    HWND CurrentViewHandle() { return currentView == 0 ? MainHandle() : SecondHandle(); }
    NppData Data() { return NppData{HostHandle(), MainHandle(), SecondHandle()}; }
    // The procedure the host window has now, and the one it was made with.
    WNDPROC HostProcedure() const { return hostWindow.procedure; }
    static WNDPROC OwnProcedure();

    // Plug-in side: setInfo with these windows, then the menu built as the
    // host builds it (command numbers from firstCommandId written into the
    // records, first check marks from them), and notifications through beNotified.
    void Attach();
    void Notify(unsigned int code, uintptr_t idFrom = 0);
    void NotifyFrom(HWND sender, unsigned int code, uintptr_t idFrom = 0, int ch = 0);
    void NotifyCharAdded(int ch);
    // Styles the whole document with the lexer, as when it is opened; an empty
    // one is left unstyled, as the editor leaves it.
    void StyleDocument();
    void Type(const std::string &characters);
    // The caret moved without typing (an arrow key, a click): SCN_UPDATEUI
    // with a selection change.
    void MoveCaret(int position);
    void NotifyUpdateUI(int updated);
    // A click on the call tip of the focused view: position 1 on its up
    // arrow, 2 on its down arrow, 0 elsewhere.
    void ClickCallTip(int position);
    // Takes the latest undo step back, as Ctrl+Z does.
    void Undo();
    void HideCallTip() { callTipActive = false; }
    // The part of the call tip's text that its highlight covers now.
    std::string CallTipHighlight() const {
        return callTipText.substr(static_cast<size_t>(callTipHighlightStart),
            static_cast<size_t>(callTipHighlightEnd - callTipHighlightStart));
    }
    // The value of an indicator at a position (0 where none was filled), and
    // the positions where it is set, as ranges "start-end" joined by spaces.
    int IndicatorValueAt(int indicator, int position) const;
    std::string IndicatorRanges(int indicator) const;

    // The record of what reached the windows.
    const std::vector<Message> &Messages() const { return messages; }
    int Sent(UINT message) const;
    // The latest message of that number, or null.
    const Message *Last(UINT message) const;
    // The same for a message that must have been sent: when none was, the
    // calling test fails with a message saying so, and an empty record is
    // answered, so that what the test reads next is zeros, not a crash.
    const Message &LastSent(UINT message) const;
    std::vector<std::string> ListsShown() const;
    std::vector<std::string> CallTips() const;
    // The lists the editor's word completion showed, entries joined by spaces.
    const std::vector<std::string> &EditorWordLists() const { return editorWordLists; }
    int Cancels() const { return Sent(SCI_AUTOCCANCEL); }
    // The menu: a command run as the host runs it, and the check mark it
    // shows for a record, as set at Attach and by NPPM_SETMENUITEMCHECK.
    void RunMenuCommand(int index);
    bool MenuChecked(int index) const;
    void ClearRecord() {
        messages.clear();
        editorWordLists.clear();
    }

private:
    const Message noMessage{};
    struct WindowObject {
        WNDPROC procedure;
        FakeHost *owner;
        Window window;
    };

    static LRESULT Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Answer(Window window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT AnswerHost(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT AnswerView(Window window, UINT message, WPARAM wParam, LPARAM lParam);
    bool ShowsSecondDocument(Window window) const { return window == Window::SecondView && secondDocument; }
    std::vector<std::string> TextsOf(UINT message) const;
    // Every insertion goes through here: text, styles, indicators, caret, undo.
    void InsertAt(int position, const std::string &text);
    void RecordInsert(int position, const std::string &text);
    std::vector<int> &Indicator(int indicator);
    // shown: the document of the view the list is in.
    void ShowCompletionList(const MemoryDocument &shown, int typed, const std::string &text, char separator);
    void SearchCompletionList(const MemoryDocument &shown);
    void RunWordCompletion(const MemoryDocument &shown);

    WindowObject hostWindow;
    WindowObject mainView;
    WindowObject secondView;
    bool attached = false;
    std::vector<Message> messages;
    int currentIndicator = 0;
    std::map<int, std::vector<int>> indicators;
    std::vector<std::string> editorWordLists;
};

// The editor's answers that need more than a lookup, for any document.
// SCI_GETFOLDPARENT: the nearest earlier header line with a lower level, or -1.
int FoldParent(const MemoryDocument &document, int line);
// SCI_WORDSTARTPOSITION: back over word characters (letters, digits, '_')
// when onlyWordCharacters, else over characters of the class before position.
int WordStartPosition(const MemoryDocument &document, int position, bool onlyWordCharacters);
