// A file is written under a temporary name beside its place and renamed into
// place only when whole. The temporary file is always one this call created
// as new (CREATE_NEW), so nothing already under that name, a link above all,
// is ever written through. What lies under a name is deleted only when it is
// a leftover of an interrupted write of ours: under Wine a link to a file
// looks like the file itself and deleting it deletes what it leads to, so a
// name's being taken proves nothing; only the bytes do. Anything else there
// moves the write on to the next of a few names.
#pragma once

#include "plugin/FolderPath.h"

const int temporaryNameCount = 4;

// The names tried in turn for a file written to target: target.tmp, then
// target.1.tmp and so on.
void TemporaryNames(const WideText &target, WideText (&names)[temporaryNameCount]);

// Tells a leftover of an interrupted write of ours from anything else.
class LeftoverRule {
public:
    virtual bool IsOurLeftover(const WideText &name) = 0;

protected:
    ~LeftoverRule() = default;
};

// A writable file that did not exist before this call, under the first name
// that could be created (its index in used), or INVALID_HANDLE_VALUE. No
// sharing: a second editor writing at the same moment cannot write into it.
HANDLE CreateTemporary(const WideText (&names)[temporaryNameCount], LeftoverRule &rule, int &used);
