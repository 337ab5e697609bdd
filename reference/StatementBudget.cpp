/*
 * Limits a running SQLite statement by counting progress callbacks and comparing a monotonic clock
 * with a deadline. Start resets both limits, and Watch gives SQLite this object's address, so the
 * budget must outlive the handler or be unwatched first.
 */
#include "reference/StatementBudget.h"

#include <chrono>

#include <sqlite3.h>

namespace {

long long NowInMicroseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

}  // namespace

void StatementBudget::Start(int milliseconds) {
    checks = 0;
    // The long long factor keeps the product from overflowing int, as 3,000,000 ms would.
    deadline = NowInMicroseconds() + milliseconds * 1000LL;
    stoppedBySteps = false;
    stoppedByClock = false;
}

void StatementBudget::Watch(sqlite3 *database) {
    sqlite3_progress_handler(database, stepsPerCheck, Check, this);
}

void StatementBudget::Unwatch(sqlite3 *database) {
    sqlite3_progress_handler(database, 0, nullptr, nullptr);
}

int StatementBudget::Check(void *data) {
    StatementBudget &budget = *static_cast<StatementBudget *>(data);
    // Call 10,001 is the first refused; a non-zero return interrupts the statement.
    if (++budget.checks > maxChecks) {
        budget.stoppedBySteps = true;
        return 1;
    }
    if (NowInMicroseconds() >= budget.deadline) {
        budget.stoppedByClock = true;
        return 1;
    }
    return 0;
}
