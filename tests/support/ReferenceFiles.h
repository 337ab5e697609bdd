// What the tests of the reference database share: the six tables the
// statements read, clocks for the statements' last guard, and a count of the
// statements a connection starts.
#pragma once

#include <map>
#include <string>

struct sqlite3;

// The six tables of the standard schema, empty.
extern const char ReferenceTables[];

// A clock that stands still, so that only the deterministic limits stop a
// statement, and one that leaps a second at every reading, so that every
// statement long enough to be looked at (ten steps) is stopped on it.
long long StillClock();
long long LeapingClock();

// From now on, how often each statement text was started on the connection;
// StopCounting ends it before the connection closes.
std::map<std::string, int> &CountStarts(sqlite3 *database);
void StopCounting(sqlite3 *database);
