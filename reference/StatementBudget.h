// What one statement on the reference database may spend. The virtual
// machine steps decide: a statement that overruns them would overrun them on
// any machine, so its stop is the file's answer. The processor time the
// thread has spent on the statement is only the last guard, for steps that are
// each slow; it is set far above what any statement of a sound file takes,
// counts no time the thread was not running (a busy machine, a cold disk),
// and a stop by it says nothing about the file. Reading that clock is a call
// into the system, so it is read seldom.
#pragma once

struct sqlite3;

class StatementBudget {
public:
    enum : int {
        stepsPerCheck = 10,        // steps between two looks at the budget
        maxChecks = 10000,         // 100,000 steps
        checksPerClockLook = 64,   // the clock is read at the first look and then every 640 steps
    };
    // The processor time the calling thread has spent, in microseconds.
    using Clock = long long (*)();
    static long long ThreadTime();

    // Tests give a clock of their own; null stands for ThreadTime.
    void UseClock(Clock clock) { this->clock = clock ? clock : ThreadTime; }
    // Starts a budget of the given milliseconds and the full step count.
    void Start(int milliseconds);
    // Makes the connection stop every statement that overruns this budget.
    void Watch(sqlite3 *database);
    static void Unwatch(sqlite3 *database);

    bool StoppedBySteps() const { return stoppedBySteps; }
    bool StoppedByClock() const { return stoppedByClock; }

private:
    static int Check(void *budget);

    Clock clock = ThreadTime;
    int checks = 0;
    long long deadline = 0;  // on the clock, in microseconds
    bool stoppedBySteps = false;
    bool stoppedByClock = false;
};
