/* Loads the built library as a host on this system would: dlopen, look-up by
 * name, and nothing but the exported functions and the two interfaces' slot
 * layouts. It plays the host with windows of the stand-in contract (an object
 * whose first member is its window procedure) and the editing component with
 * a document of its own, written here in C.
 *
 * Usage: dlopen_check LIBRARY [REFERENCE-DATABASE [KEYWORD-SETS]]
 * With a reference database the cfinclude attribute must come out as a known
 * attribute, without one (an empty database is created) as an unknown one.
 * KEYWORD-SETS holds the nine sets as the editor derives them from the
 * shipped language configuration, one per line (tools/write_keyword_sets);
 * without it only keyword set 1 is given, holding cfinclude.
 * Exits 0 when every check holds. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int failures = 0;

/* A failed check is counted and the run goes on, so one run reports every failure it reaches; main
   turns the count into the exit code. */
static void check(bool ok, const char *what) {
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++failures;
}

/* ---- the host's side of the stand-in window contract ---- */

typedef intptr_t (*WindowProcedure)(void *window, unsigned message, uintptr_t wParam, intptr_t lParam);

/* The address of this object is the window handle, so procedure must stay the first member.
   Subclassing shows as a change of that pointer, which main compares with HostProcedure after
   ready and again after shutdown. */
struct Window {
    WindowProcedure procedure;
    int isHost;
};

enum {
    NPPM_GETCURRENTSCINTILLA = 2028,
    NPPM_GETCURRENTLANGTYPE = 2029,
    NPPM_GETPLUGINSCONFIGDIR = 2070,
    NPPM_GETCURRENTBUFFERID = 2084,
    NPPN_READY = 1001,
    NPPN_SHUTDOWN = 1009,
    BUFFER_ID = 5,
    L_EXTERNAL = 56,
};

/* main fills this before it calls setInfo, because HostProcedure reads it whenever the library
   asks for the configuration directory. */
static char configDir[256];
/* Counts what arrives at HostProcedure itself, so main can prove that a message sent through the
   subclassed window is passed on exactly once. */
static int hostMessages = 0;

static intptr_t HostProcedure(void *window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    (void)window;
    ++hostMessages;
    switch (message) {
    /* Both answers travel as an int through lParam, not in the return value: view 0, or language
       type 56. */
    case NPPM_GETCURRENTSCINTILLA:
    case NPPM_GETCURRENTLANGTYPE:
        *(int *)lParam = message == NPPM_GETCURRENTSCINTILLA ? 0 : L_EXTERNAL;
        return 1;
    case NPPM_GETPLUGINSCONFIGDIR: {
        uint16_t *buffer = (uint16_t *)lParam;
        size_t i = 0;
        /* wParam is the buffer's capacity in 16-bit units, the terminator included, and must be at
           least 1. With wParam 4 and "/tmp/x" the loop stops at i = 3, leaving "/tm" and the 0 in
           buffer[3]. */
        for (; configDir[i] && i + 1 < wParam; ++i)
            buffer[i] = (unsigned char)configDir[i];
        buffer[i] = 0;
        return 1;
    }
    case NPPM_GETCURRENTBUFFERID:
        return BUFFER_ID;
    default:
        return 0;
    }
}

/* Both views share this procedure, which answers 0 to everything. The styling checks do not depend
   on it, since Lex and Fold get their document directly. */
static intptr_t ViewProcedure(void *window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    (void)window, (void)message, (void)wParam, (void)lParam;
    return 0;
}

struct NppData {
    void *nppHandle;
    void *scintillaMainHandle;
    void *scintillaSecondHandle;
};

/* Positions, lengths and line numbers are pointer-sized. */
struct SCNotification {
    void *hwndFrom;
    uintptr_t idFrom;
    unsigned int code;
    /* On a 64-bit system four bytes of padding come before this member, as code takes 4 bytes and
       this one is aligned to 8. Changing a width or the order here shifts every later member away
       from what the library reads. */
    intptr_t position;
    int ch, modifiers, modificationType;
    const char *text;
    intptr_t length, linesAdded;
    int message;
    uintptr_t wParam;
    intptr_t lParam;
    intptr_t line;
    int foldLevelNow, foldLevelPrev, margin, listType, x, y, token;
    intptr_t annotationLinesAdded;
    int updated;
};

/* ---- the editing component's document, 19 slots in order ---- */

enum { MAX_TEXT = 256, MAX_LINES = 16 };

/* The library gets a pointer to this struct and calls through its first member, as C++ does with a
   virtual table, so slots must stay first. The arrays have fixed sizes: a text may hold at most
   MAX_TEXT characters. */
struct Document {
    const void *const *slots;
    const char *text;
    int length;
    int lineStarts[MAX_LINES];
    int lineCount;
    unsigned char styles[MAX_TEXT];
    int levels[MAX_LINES];
    int lineStates[MAX_LINES];
    int stylingAt;
    /* The furthest point styling has reached; main expects it to equal length exactly, neither
       short nor past the end. */
    int styledUpTo;
    int errorStatus;
    /* Counts writes that fell outside the text or its lines. They are dropped, so a stray write
       becomes a failed check and does not damage memory. */
    int outsideWrites;
};

static int DocVersion(struct Document *d) { (void)d; return 0; }
static void DocSetErrorStatus(struct Document *d, int status) { d->errorStatus = status; }
static int DocLength(struct Document *d) { return d->length; }

/* Positions outside the text read as 0, so a caller may fetch a block that reaches past either
   end. */
static void DocGetCharRange(struct Document *d, char *buffer, int position, int length) {
    for (int i = 0; i < length; ++i) {
        const int at = position + i;
        buffer[i] = at >= 0 && at < d->length ? d->text[at] : 0;
    }
}

static char DocStyleAt(struct Document *d, int position) {
    return position >= 0 && position < d->length ? (char)d->styles[position] : 0;
}

static int DocLineFromPosition(struct Document *d, int position) {
    int line = 0;
    while (line + 1 < d->lineCount && d->lineStarts[line + 1] <= position)
        ++line;
    return line;
}

/* A line past the last one starts at the text's length, so the start of line + 1 can serve as the
   end of the last line too. */
static int DocLineStart(struct Document *d, int line) {
    if (line < 0)
        return 0;
    return line < d->lineCount ? d->lineStarts[line] : d->length;
}

static int DocGetLevel(struct Document *d, int line) {
    return line >= 0 && line < d->lineCount ? d->levels[line] : 0x400;
}

/* Returns the level that was there before, as the interface requires. A line outside the document
   is counted, changes nothing and gives the base level 0x400, as DocGetLevel does. */
static int DocSetLevel(struct Document *d, int line, int level) {
    if (line < 0 || line >= d->lineCount) {
        ++d->outsideWrites;
        return 0x400;
    }
    const int old = d->levels[line];
    d->levels[line] = level;
    return old;
}

static int DocGetLineState(struct Document *d, int line) {
    return line >= 0 && line < d->lineCount ? d->lineStates[line] : 0;
}

static int DocSetLineState(struct Document *d, int line, int state) {
    if (line < 0 || line >= d->lineCount) {
        ++d->outsideWrites;
        return 0;
    }
    const int old = d->lineStates[line];
    d->lineStates[line] = state;
    return old;
}

static void DocStartStyling(struct Document *d, int position, char mask) {
    (void)mask;
    d->stylingAt = position;
}

/* Styling goes on from stylingAt, so successive calls cover successive runs: from 0, a call with
   length 10 styles characters 0 to 9 and leaves stylingAt at 10. The position advances even over
   refused characters, so a run past the end also pushes styledUpTo beyond length. */
static bool DocSetStyleFor(struct Document *d, int length, char style) {
    for (int i = 0; i < length; ++i, ++d->stylingAt) {
        if (d->stylingAt < 0 || d->stylingAt >= d->length) {
            ++d->outsideWrites;
            continue;
        }
        d->styles[d->stylingAt] = (unsigned char)style;
    }
    if (d->stylingAt > d->styledUpTo)
        d->styledUpTo = d->stylingAt;
    return true;
}

/* Goes through DocSetStyleFor one character at a time, so the bounds check and styledUpTo are kept
   in one place. */
static bool DocSetStyles(struct Document *d, int length, const char *styles) {
    for (int i = 0; i < length; ++i)
        DocSetStyleFor(d, 1, styles[i]);
    return true;
}

static void DocDecorationSetCurrentIndicator(struct Document *d, int indicator) { (void)d, (void)indicator; }
static void DocDecorationFillRange(struct Document *d, int position, int value, int fillLength) {
    (void)d, (void)position, (void)value, (void)fillLength;
}
static void DocChangeLexerState(struct Document *d, int start, int end) { (void)d, (void)start, (void)end; }
static int DocCodePage(struct Document *d) { (void)d; return 0; }
static bool DocIsDBCSLeadByte(struct Document *d, char ch) { (void)d, (void)ch; return false; }

/* The position in this table is the whole contract. Since each entry is cast to a plain pointer,
   the compiler does not notice two swapped entries; the library would simply call the wrong
   function with the wrong arguments. */
static const void *const documentSlots[19] = {
    (const void *)DocVersion, (const void *)DocSetErrorStatus, (const void *)DocLength,
    (const void *)DocGetCharRange, (const void *)DocStyleAt, (const void *)DocLineFromPosition,
    (const void *)DocLineStart, (const void *)DocGetLevel, (const void *)DocSetLevel,
    (const void *)DocGetLineState, (const void *)DocSetLineState, (const void *)DocStartStyling,
    (const void *)DocSetStyleFor, (const void *)DocSetStyles, (const void *)DocDecorationSetCurrentIndicator,
    (const void *)DocDecorationFillRange, (const void *)DocChangeLexerState, (const void *)DocCodePage,
    (const void *)DocIsDBCSLeadByte,
};

/* Keeps the pointer and makes no copy, so text must outlive the document. Zeroing first also
   clears the styles, line states and counters. */
static void DocInit(struct Document *d, const char *text) {
    memset(d, 0, sizeof *d);
    d->slots = documentSlots;
    d->text = text;
    d->length = (int)strlen(text);
    d->lineCount = 1;
    /* A line starts after each newline, so main's page of 39 characters gets three: 0, 29 and an
       empty one at 39. Once MAX_LINES is reached, the rest of the text belongs to the last line. */
    for (int i = 0; i < d->length && d->lineCount < MAX_LINES; ++i)
        if (text[i] == '\n')
            d->lineStarts[d->lineCount++] = i + 1;
    for (int i = 0; i < MAX_LINES; ++i)
        d->levels[i] = 0x400;
}

/* ---- the lexer interface, its first 11 slots in order; WordListSet answers
 * and Lex and Fold take pointer-sized positions ---- */

struct Lexer {
    void *const *slots;
};

/* Indexes into the slot table, counted from 0. Just the slots that main calls have a name. */
enum { LEXER_RELEASE = 1, LEXER_WORDLISTSET = 7, LEXER_LEX = 8, LEXER_FOLD = 9 };

/* The lexer itself is passed as the first argument, standing for the hidden object pointer of a
   C++ member function. */
typedef void (*ReleaseSlot)(struct Lexer *);
typedef intptr_t (*WordListSetSlot)(struct Lexer *, int, const char *);
typedef void (*LexSlot)(struct Lexer *, size_t, ptrdiff_t, int, struct Document *);
typedef struct Lexer *(*LexerFactory)(void);

/* ---- the exports ---- */

typedef int (*GetLexerCountFn)(void);
typedef void (*GetLexerNameFn)(unsigned int, char *, int);
typedef LexerFactory (*GetLexerFactoryFn)(unsigned int);
typedef void (*SetInfoFn)(struct NppData);
typedef const uint16_t *(*GetNameFn)(void);
typedef void (*BeNotifiedFn)(struct SCNotification *);

/* A missing export is printed but not counted. main looks up all six names before it gives up, so
   one run lists every missing one. */
static void *Find(void *library, const char *name) {
    void *symbol = dlsym(library, name);
    if (!symbol)
        printf("FAIL export %s missing\n", name);
    return symbol;
}

static void Notify(BeNotifiedFn beNotified, void *sender, unsigned int code) {
    struct SCNotification notification;
    memset(&notification, 0, sizeof notification);
    notification.hwndFrom = sender;
    notification.code = code;
    beNotified(&notification);
}

/* The result of closing the output counts as well, because buffered bytes may fail to reach the
   disk only then. When the source cannot be opened, the target is not created. */
static bool CopyFile(const char *from, const char *to) {
    FILE *in = fopen(from, "rb");
    FILE *out = in ? fopen(to, "wb") : NULL;
    bool ok = in && out;
    char buffer[4096];
    size_t got;
    while (ok && (got = fread(buffer, 1, sizeof buffer, in)) > 0)
        ok = fwrite(buffer, 1, got, out) == got;
    if (in)
        fclose(in);
    if (out)
        ok = fclose(out) == 0 && ok;
    return ok;
}

/* The nine keyword sets, one per line; false when the file cannot be read whole. */
static bool ReadKeywordSets(const char *path, char *sets[9]) {
    FILE *in = fopen(path, "rb");
    if (!in)
        return false;
    int count = 0;
    size_t capacity = 0;
    char *line = NULL;
    ssize_t got;
    while (count < 9 && (got = getline(&line, &capacity, in)) >= 0) {
        if (got > 0 && line[got - 1] == '\n')
            line[got - 1] = '\0';
        /* getline reuses its buffer for the next line, so each set needs a copy of its own. main
           frees the copies, also those of a file with fewer than nine lines. */
        sets[count++] = strdup(line);
    }
    free(line);
    fclose(in);
    return count == 9;
}

static bool FileExists(const char *path) {
    struct stat info;
    return stat(path, &info) == 0;
}

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s LIBRARY [REFERENCE-DATABASE]\n", argv[0]);
        return 2;
    }
    const char *shippedDatabase = argc > 2 ? argv[2] : NULL;
    char *keywordSets[9] = {NULL};
    if (argc > 3)
        check(ReadKeywordSets(argv[3], keywordSets), "keyword sets read");

    /* RTLD_NOW resolves every function at load, so an unresolved one fails here and not in the
       middle of a check. RTLD_LOCAL keeps the library's symbols out of the global scope; they are
       reached through the handle. */
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        printf("FAIL dlopen: %s\n", dlerror());
        return 1;
    }
    GetLexerCountFn getLexerCount = (GetLexerCountFn)Find(library, "GetLexerCount");
    GetLexerNameFn getLexerName = (GetLexerNameFn)Find(library, "GetLexerName");
    GetLexerFactoryFn getLexerFactory = (GetLexerFactoryFn)Find(library, "GetLexerFactory");
    SetInfoFn setInfo = (SetInfoFn)Find(library, "setInfo");
    GetNameFn getName = (GetNameFn)Find(library, "getName");
    BeNotifiedFn beNotified = (BeNotifiedFn)Find(library, "beNotified");
    if (!getLexerCount || !getLexerName || !getLexerFactory || !setInfo || !getName || !beNotified)
        return 1;

    char name[32] = "";
    getLexerName(0, name, (int)sizeof name);
    check(getLexerCount() == 1 && strcmp(name, "ColdFusion") == 0, "one lexer named ColdFusion");
    /* Two adjacent 16-bit units are compared because text of 32-bit units would show 0 as the
       second one on a little-endian machine. */
    check(getName()[0] == '&' && getName()[1] == 'C', "plug-in name is wide text");

    /* The host: its configuration directory, holding the shipped database if one was given. */
    char workDir[] = "/tmp/brindlewick-dlopen-XXXXXX";
    if (!mkdtemp(workDir)) {
        printf("FAIL mkdtemp\n");
        return 1;
    }
    snprintf(configDir, sizeof configDir, "%s/config", workDir);
    char databaseFile[320];
    /* A backslash is an ordinary character in a file name here. The file is therefore called
       "config\Brindlewick.db3" and lies directly in workDir, so no config directory has to be
       made. */
    snprintf(databaseFile, sizeof databaseFile, "%s\\Brindlewick.db3", configDir);
    if (shippedDatabase)
        check(CopyFile(shippedDatabase, databaseFile), "shipped database copied into the configuration directory");

    /* The library is handed the addresses of these three objects, so they must exist until the
       shutdown notification and the last setInfo are done. */
    struct Window host = {HostProcedure, 1};
    struct Window mainView = {ViewProcedure, 0};
    struct Window secondView = {ViewProcedure, 0};
    struct NppData data = {&host, &mainView, &secondView};
    setInfo(data);

    Notify(beNotified, &host, NPPN_READY);
    check(host.procedure != HostProcedure, "ready subclasses the host window");
    /* Taken after the ready notification, as the library may already have sent the host messages
       while handling it. */
    const int before = hostMessages;
    check(host.procedure(&host, NPPM_GETCURRENTBUFFERID, 0, 0) == BUFFER_ID && hostMessages == before + 1,
          "messages still reach the host's own procedure");
    check(FileExists(databaseFile), "database file at the configuration directory");

    /* The editing component: a lexer, keyword set 1, and one page. */
    LexerFactory factory = getLexerFactory(0);
    struct Lexer *lexer = factory ? factory() : NULL;
    check(lexer != NULL, "factory makes a lexer");
    if (lexer) {
        static const char page[] = "<cfinclude template=\"x.cfm\">\n<p>hi</p>\n";
        struct Document document;
        DocInit(&document, page);
        if (argc > 3) {
            for (int n = 0; n < 9; ++n)
                ((WordListSetSlot)lexer->slots[LEXER_WORDLISTSET])(lexer, n, keywordSets[n]);
        } else {
            ((WordListSetSlot)lexer->slots[LEXER_WORDLISTSET])(lexer, 1, "cfinclude");
        }
        ((LexSlot)lexer->slots[LEXER_LEX])(lexer, 0, document.length, 0, &document);
        ((LexSlot)lexer->slots[LEXER_FOLD])(lexer, 0, document.length, 0, &document);
        check(document.errorStatus == 0, "Lex reports no error");
        check(document.styledUpTo == document.length, "every character styled");
        check(document.outsideWrites == 0, "nothing written outside the document");
        check(document.styles[0] == 2, "<cfinclude styled as a ColdFusion tag");
        check(document.styles[29] == (argc > 3 ? 1 : 0), "<p> styled as an HTML tag with the shipped sets");
        /* Offset 11 is the t of template. Style 15 means the attribute was found for cfinclude in
           the database, style 16 that it was not. */
        const int expected = shippedDatabase ? 15 : 16;
        char what[96];
        snprintf(what, sizeof what, "template attribute style %d (got %d)", expected, document.styles[11]);
        check(document.styles[11] == expected, what);
        ((ReleaseSlot)lexer->slots[LEXER_RELEASE])(lexer);
    }

    Notify(beNotified, &host, NPPN_SHUTDOWN);
    check(host.procedure == HostProcedure, "shutdown restores the host's procedure");

    /* Null handles replace the host's before main returns and its windows cease to exist. */
    struct NppData none = {NULL, NULL, NULL};
    setInfo(none);
    for (int n = 0; n < 9; ++n)
        free(keywordSets[n]);
    /* The file goes first, since rmdir removes only an empty directory. */
    unlink(databaseFile);
    rmdir(workDir);
    dlclose(library);
    printf("%s\n", failures ? "dlopen check FAILED" : "dlopen check passed");
    /* The count is reduced to 0 or 1 because an exit status keeps just eight bits, and 256
       failures would read as success. */
    return failures ? 1 : 0;
}
