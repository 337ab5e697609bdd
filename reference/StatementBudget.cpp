#include "reference/StatementBudget.h"

#include <sqlite3.h>

#include "platform/WinApi.h"

namespace {

long long Ticks() {
    LARGE_INTEGER count;
    return QueryPerformanceCounter(&count) ? count.QuadPart : 0;
}

long long TicksPerMillisecond() {
    static const long long perMillisecond = [] {
        LARGE_INTEGER frequency;
        const long long perSecond = QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
        return perSecond >= 1000 ? perSecond / 1000 : 1;
    }();
    return perMillisecond;
}

}  // namespace

void StatementBudget::Start(int milliseconds) {
    checks = 0;
    deadline = Ticks() + milliseconds * TicksPerMillisecond();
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
    if (++budget.checks > maxChecks) {
        budget.stoppedBySteps = true;
        return 1;
    }
    if (Ticks() >= budget.deadline) {
        budget.stoppedByClock = true;
        return 1;
    }
    return 0;
}
