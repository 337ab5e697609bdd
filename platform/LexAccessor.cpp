#include "platform/LexAccessor.h"

#include <cstring>

LexAccessor::LexAccessor(IDocument *document)
    : document(document), codePage(document->CodePage()), lengthDocument(document->Length()) {
    buffer[0] = 0;
    if (codePage == 0)
        return;
    for (int value = 0; value < 256; ++value) {
        leadBytes[value] = document->IsDBCSLeadByte(static_cast<char>(value));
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
        return;
    }
    startPos = start;
    endPos = end;
    document->GetCharRange(buffer, startPos, endPos - startPos);
    buffer[endPos - startPos] = 0;
}

void LexAccessor::StartAt(int start, char styleMask) {
    mask = static_cast<unsigned char>(styleMask);
    document->StartStyling(start, styleMask);
    startSegment = start;
    validLength = 0;
}

void LexAccessor::ColourTo(int position, int style) {
    // A lead byte at the very end of the document makes the cursor step past it.
    if (position >= lengthDocument)
        position = lengthDocument - 1;
    if (position < startSegment)
        return;  // an empty run
    const int runLength = position - startSegment + 1;
    if (validLength + runLength >= styleBufferSize)
        Flush();
    if (validLength + runLength >= styleBufferSize) {
        // Longer than the whole buffer: hand it over in one call.
        document->SetStyleFor(runLength, static_cast<char>(style));
    } else {
        // Most runs are a few characters long, shorter than a call of memset is worth.
        char *run = styleBuffer + validLength;
        if (runLength <= 16) {
            for (int i = 0; i < runLength; ++i)
                run[i] = static_cast<char>(style);
        } else {
            std::memset(run, style, static_cast<size_t>(runLength));
        }
        validLength += runLength;
    }
    startSegment = position + 1;
}

void LexAccessor::Flush() {
    if (validLength > 0) {
        document->SetStyles(validLength, styleBuffer);
        validLength = 0;
    }
}
