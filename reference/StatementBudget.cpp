/*
 * Limits one statement through SQLite's progress callback: Start resets the counts and sets the
 * deadline, Watch installs Check, and Check stops the statement and records which limit it hit.
 */
#include "reference/StatementBudget.h"

#include <sqlite3.h>

#include "platform/WinApi.h"

namespace {

unsigned long long Units(const FILETIME &time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// Kernel time counts too: reading the file's pages is the thread's work.
long long StatementBudget::ThreadTime() {
    FILETIME creation = {}, exit = {}, kernel = {}, user = {};
    if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user))
        return 0;
    // FILETIME counts units of 100 nanoseconds, so 25 units give 2 microseconds.
    return static_cast<long long>((Units(kernel) + Units(user)) / 10);
}

void StatementBudget::Start(int milliseconds) {
    checks = 0;
    deadline = clock() + milliseconds * 1000LL;
    stoppedBySteps = false;
    stoppedByClock = false;
}

void StatementBudget::Watch(sqlite3 *database) {
    // SQLite keeps this pointer, so the budget must stay alive until Unwatch.
    sqlite3_progress_handler(database, stepsPerCheck, Check, this);
}

void StatementBudget::Unwatch(sqlite3 *database) {
    sqlite3_progress_handler(database, 0, nullptr, nullptr);
}

int StatementBudget::Check(void *data) {
    StatementBudget &budget = *static_cast<StatementBudget *>(data);
    // Check 10,000 still passes; check 10,001 returns nonzero, which makes SQLite interrupt the
    // statement.
    if (++budget.checks > maxChecks) {
        budget.stoppedBySteps = true;
        return 1;
    }
    if ((budget.checks - 1) % checksPerClockLook == 0 && budget.clock() >= budget.deadline) {
        budget.stoppedByClock = true;
        return 1;
    }
    return 0;
}
