// What one statement on the reference database may spend: a number of
// virtual machine steps and a span of wall-clock time, whichever ends first.
// A step can be slow (a long value built or compared, a page read), so steps
// alone do not bound the time; the clock alone would let a fast machine run
// a statement that never ends for as long as the budget allows.
#pragma once

struct sqlite3;

class StatementBudget {
public:
    enum : int {
        stepsPerCheck = 10,  // steps between two looks at the budget
        maxChecks = 10000,   // 100,000 steps
    };

    // Starts a budget of the given milliseconds and the full step count.
    void Start(int milliseconds);
    // Makes the connection stop every statement that overruns this budget.
    void Watch(sqlite3 *database);
    static void Unwatch(sqlite3 *database);

    bool StoppedBySteps() const { return stoppedBySteps; }
    bool StoppedByClock() const { return stoppedByClock; }

private:
    static int Check(void *budget);

    int checks = 0;
    long long deadline = 0;  // on the monotonic clock, in microseconds
    bool stoppedBySteps = false;
    bool stoppedByClock = false;
};
