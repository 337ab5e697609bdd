// The editing component's document and lexer interfaces, declared as the host
// lays them out: slot order matters, and neither interface has a virtual
// destructor.
#pragma once

#include <cstddef>

#include "platform/Platform.h"

// Positions of the newer interfaces: pointer-sized. On 32-bit Windows they are
// as wide as the int positions of the first interfaces, so one lexer table
// serves both there.
typedef std::ptrdiff_t Sci_Position;
typedef std::size_t Sci_PositionU;

// Fold level layout of the editing component.
enum : int {
    SC_FOLDLEVELBASE = 0x400,
    SC_FOLDLEVELWHITEFLAG = 0x1000,
    SC_FOLDLEVELHEADERFLAG = 0x2000,
    SC_FOLDLEVELNUMBERMASK = 0x0FFF,
};

// What IDocument::Version answers: 0 and 1 for the document below (1 adds
// slots this lexer never calls), 2 for IDocument4.
enum : int {
    dvOriginal = 0,
    dvLineEnd = 1,
    dvRelease4 = 2,
};

// The two slots every document layout begins with. A document of any layout
// is held as an IDocument pointer, but asked for its Version, and told of an
// error, only through this part until the layout is known.
class IDocumentHead {
public:
    virtual int SCI_METHOD Version() const = 0;
    virtual void SCI_METHOD SetErrorStatus(int status) = 0;
};

// The document of Scintilla 2.x and 3.x (Version 0 or 1).
class IDocument : public IDocumentHead {
public:
    virtual int SCI_METHOD Length() const = 0;
    virtual void SCI_METHOD GetCharRange(char *buffer, int position, int lengthRetrieve) const = 0;
    virtual char SCI_METHOD StyleAt(int position) const = 0;
    virtual int SCI_METHOD LineFromPosition(int position) const = 0;
    virtual int SCI_METHOD LineStart(int line) const = 0;
    virtual int SCI_METHOD GetLevel(int line) const = 0;
    virtual int SCI_METHOD SetLevel(int line, int level) = 0;
    virtual int SCI_METHOD GetLineState(int line) const = 0;
    virtual int SCI_METHOD SetLineState(int line, int state) = 0;
    virtual void SCI_METHOD StartStyling(int position, char mask) = 0;
    virtual bool SCI_METHOD SetStyleFor(int length, char style) = 0;
    virtual bool SCI_METHOD SetStyles(int length, const char *styles) = 0;
    virtual void SCI_METHOD DecorationSetCurrentIndicator(int indicator) = 0;
    virtual void SCI_METHOD DecorationFillRange(int position, int value, int fillLength) = 0;
    virtual void SCI_METHOD ChangeLexerState(int start, int end) = 0;
    virtual int SCI_METHOD CodePage() const = 0;
    virtual bool SCI_METHOD IsDBCSLeadByte(char ch) const = 0;
};

// The document of Scintilla 4 and 5 (Version 2): the same slots with
// pointer-sized positions and StartStyling without a mask, then five more.
class IDocument4 : public IDocumentHead {
public:
    virtual Sci_Position SCI_METHOD Length() const = 0;
    virtual void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position lengthRetrieve) const = 0;
    virtual char SCI_METHOD StyleAt(Sci_Position position) const = 0;
    virtual Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const = 0;
    virtual Sci_Position SCI_METHOD LineStart(Sci_Position line) const = 0;
    virtual int SCI_METHOD GetLevel(Sci_Position line) const = 0;
    virtual int SCI_METHOD SetLevel(Sci_Position line, int level) = 0;
    virtual int SCI_METHOD GetLineState(Sci_Position line) const = 0;
    virtual int SCI_METHOD SetLineState(Sci_Position line, int state) = 0;
    virtual void SCI_METHOD StartStyling(Sci_Position position) = 0;
    virtual bool SCI_METHOD SetStyleFor(Sci_Position length, char style) = 0;
    virtual bool SCI_METHOD SetStyles(Sci_Position length, const char *styles) = 0;
    virtual void SCI_METHOD DecorationSetCurrentIndicator(int indicator) = 0;
    virtual void SCI_METHOD DecorationFillRange(Sci_Position position, int value, Sci_Position fillLength) = 0;
    virtual void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) = 0;
    virtual int SCI_METHOD CodePage() const = 0;
    virtual bool SCI_METHOD IsDBCSLeadByte(char ch) const = 0;
    virtual const char *SCI_METHOD BufferPointer() = 0;
    virtual int SCI_METHOD GetLineIndentation(Sci_Position line) = 0;
    virtual Sci_Position SCI_METHOD LineEnd(Sci_Position line) const = 0;
    virtual Sci_Position SCI_METHOD GetRelativePosition(Sci_Position positionStart,
                                                        Sci_Position characterOffset) const = 0;
    virtual int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position *width) const = 0;
};

// What ILexer::Version answers: 0 for the first eleven slots only, 1 when
// Scintilla 3.x may call slots 12 to 21, 2 and 3 for ILexer4 and ILexer5.
enum : int {
    lvOriginal = 0,
    lvSubStyles = 1,
    lvRelease4 = 2,
    lvRelease5 = 3,
};

// The first eleven slots, which every host calls. PropertySet and WordListSet
// answer a position (the first one to restyle, or -1), Lex and Fold take an
// unsigned start and a signed length.
class ILexer {
public:
    virtual int SCI_METHOD Version() const = 0;
    virtual void SCI_METHOD Release() = 0;
    virtual const char *SCI_METHOD PropertyNames() = 0;
    virtual int SCI_METHOD PropertyType(const char *name) = 0;
    virtual const char *SCI_METHOD DescribeProperty(const char *name) = 0;
    virtual Sci_Position SCI_METHOD PropertySet(const char *key, const char *value) = 0;
    virtual const char *SCI_METHOD DescribeWordListSets() = 0;
    virtual Sci_Position SCI_METHOD WordListSet(int n, const char *text) = 0;
    virtual void SCI_METHOD Lex(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle, IDocument *document) = 0;
    virtual void SCI_METHOD Fold(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle, IDocument *document) = 0;
    virtual void *SCI_METHOD PrivateCall(int operation, void *pointer) = 0;
};

// Scintilla 4.x calls these slots of every lexer without asking Version;
// 3.x calls the first ten of them only when Version answers 1 or more.
class ILexer4 : public ILexer {
public:
    virtual int SCI_METHOD LineEndTypesSupported() = 0;
    virtual int SCI_METHOD AllocateSubStyles(int styleBase, int numberStyles) = 0;
    virtual int SCI_METHOD SubStylesStart(int styleBase) = 0;
    virtual int SCI_METHOD SubStylesLength(int styleBase) = 0;
    virtual int SCI_METHOD StyleFromSubStyle(int subStyle) = 0;
    virtual int SCI_METHOD PrimaryStyleFromStyle(int style) = 0;
    virtual void SCI_METHOD FreeSubStyles() = 0;
    virtual void SCI_METHOD SetIdentifiers(int style, const char *identifiers) = 0;
    virtual int SCI_METHOD DistanceToSecondaryStyles() = 0;
    virtual const char *SCI_METHOD GetSubStyleBases() = 0;
    virtual int SCI_METHOD NamedStyles() = 0;
    virtual const char *SCI_METHOD NameOfStyle(int style) = 0;
    virtual const char *SCI_METHOD TagsOfStyle(int style) = 0;
    virtual const char *SCI_METHOD DescriptionOfStyle(int style) = 0;
};

// The lexer Scintilla 5 takes from CreateLexer.
class ILexer5 : public ILexer4 {
public:
    virtual const char *SCI_METHOD GetName() = 0;
    virtual int SCI_METHOD GetIdentifier() = 0;
    virtual const char *SCI_METHOD PropertyGet(const char *key) = 0;
};

// The factory handed out by GetLexerFactory; the host calls it with no arguments.
typedef ILexer *(*LexerFactoryFunction)();
