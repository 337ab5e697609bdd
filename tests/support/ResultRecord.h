// What a digest test hashes, kept as readable rows so that a digest that
// changes can say where: the first position that differs, with its text,
// style, fold level and line state before and after.
//
// A digest only says that something changed. The test writes its rows to
// the build tree whenever its digests are the expected ones; when they are
// not, it reads those rows back (the results of the engine that last gave
// the expected digests) and compares them with its own.
//
//   ResultRecord record;
//   record.Begin("corpus, styled whole", text);
//   record.AddStyled(document);
//   ...
//   if (digests match) record.Write(path, digests); else message = record.CompareWith(path);
#pragma once

#include <string>
#include <vector>

#include "lexer/ScanState.h"
#include "tests/support/MemoryDocument.h"

class ResultRecord {
public:
    // A new part of the record: what was styled or scanned, and the text it
    // ran over (kept for the report, not written).
    void Begin(const std::string &label, const std::string &text);
    // One row per line: fold level, line state and the line's style letters.
    void AddStyled(const MemoryDocument &document);
    // The markup context a scan-only run left, ending on the given line.
    void AddScan(int line, const ScanState &scan);

    // Writes the rows, headed by the digests they gave.
    bool Write(const std::string &path, const std::string &digests) const;
    // Where these rows first differ from those written at path, in words;
    // says so when there is no record to compare with.
    std::string CompareWith(const std::string &path) const;

private:
    struct Part {
        std::string label;
        std::string text;
        size_t firstRow;
    };

    std::string Describe(size_t row, const std::string &before) const;

    std::vector<Part> parts;
    std::vector<std::string> rows;
};

// The file a digest test keeps its rows in: in the build tree, or in the
// folder BRINDLEWICK_DIGEST_RECORDS names.
std::string ResultRecordPath(const std::string &testName);
