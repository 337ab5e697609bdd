#include "platform/LexAccessor.h"

#include <cstring>

namespace {

// Scintilla 2.x answers 0 and 3.x answers 1, both with the first layout; 4.x
// and 5.x answer 2. A number never seen comes from a host newer than this
// code, whose document keeps the newest layout's slots.
IDocument4 *NewerLayout(IDocument *document) {
    const int version = reinterpret_cast<IDocumentHead *>(document)->Version();
    if (version == dvOriginal || version == dvLineEnd)
        return nullptr;
    return reinterpret_cast<IDocument4 *>(document);
}

int DocumentLength(IDocument *document, IDocument4 *document4) {
    if (!document4)
        return document->Length();
    const Sci_Position length = document4->Length();
    if (length < 0)
        return 0;
    return length > LexAccessor::extremePosition ? LexAccessor::extremePosition : static_cast<int>(length);
}

}  // namespace

LexAccessor::LexAccessor(IDocument *document)
    : document(document),
      document4(NewerLayout(document)),
      codePage(document4 ? document4->CodePage() : document->CodePage()),
      lengthDocument(DocumentLength(document, document4)) {
    buffer[0] = 0;
    // Neither a single-byte code page nor UTF-8 has lead bytes: the document
    // answers no for every byte, and a run on a small page would pay for the
    // 256 questions.
    if (codePage == 0 || codePage == utf8CodePage)
        return;
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        leadBytes[value] = document4 ? document4->IsDBCSLeadByte(byte) : document->IsDBCSLeadByte(byte);
        hasLeadBytes = hasLeadBytes || leadBytes[value];
    }
}

void LexAccessor::Fill(int position) {
    int start = position - slopSize;
    if (start > lengthDocument - bufferSize)
        start = lengthDocument - bufferSize;
    if (start < 0)
        start = 0;
    int end = start + bufferSize;
    if (end > lengthDocument)
        end = lengthDocument;
    if (position < 0 || position >= lengthDocument) {
        // Nothing to read there; leave an empty window so the caller sees a miss.
        startPos = extremePosition;
        endPos = 0;
        windowLength = 0;
        return;
    }
    startPos = start;
    endPos = end;
    windowLength = end - start;
    if (document4)
        document4->GetCharRange(buffer, startPos, endPos - startPos);
    else
        document->GetCharRange(buffer, startPos, endPos - startPos);
    buffer[endPos - startPos] = 0;
}

char LexAccessor::FillAndGetCharAt(int position, char defaultChar) {
    Fill(position);
    if (position < startPos || position >= endPos)
        return defaultChar;
    return buffer[position - startPos];
}

void LexAccessor::StartAt(int start, char styleMask) {
    mask = static_cast<unsigned char>(styleMask);
    // The newer document stores whole style bytes and takes no mask.
    if (document4)
        document4->StartStyling(start);
    else
        document->StartStyling(start, styleMask);
    startSegment = start;
    bufferOffset = -start;
    NoteFillLimit();
}

void LexAccessor::ColourAnyRun(int position, int style) {
    // A lead byte at the very end of the document makes the cursor step past it.
    if (position >= lengthDocument)
        position = lengthDocument - 1;
    if (position < startSegment)
        return;  // an empty run, which changes nothing
    const int runLength = position - startSegment + 1;
    if (ValidLength() + runLength >= styleBufferSize)
        Flush();
    const int validLength = ValidLength();
    int filled = validLength;
    if (validLength + runLength >= styleBufferSize) {
        // Longer than the whole buffer: hand it over in one call.
        if (document4)
            document4->SetStyleFor(runLength, static_cast<char>(style));
        else
            document->SetStyleFor(runLength, static_cast<char>(style));
    } else {
        std::memset(styleBuffer + validLength, style, static_cast<size_t>(runLength));
        filled += runLength;
    }
    startSegment = position + 1;
    bufferOffset = filled - startSegment;
    NoteFillLimit();
}

void LexAccessor::Flush() {
    const int validLength = ValidLength();
    if (validLength > 0) {
        if (document4)
            document4->SetStyles(validLength, styleBuffer);
        else
            document->SetStyles(validLength, styleBuffer);
        bufferOffset = -startSegment;
        NoteFillLimit();
    }
}
