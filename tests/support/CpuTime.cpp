/*
 * Measures CPU time used by the calling thread, taken from GetThreadTimes on Windows and from the
 * thread CPU clock elsewhere, and times a body either once or averaged over repeated runs.
 */
#include "CpuTime.h"

// Kept out of the header: windows.h defines macros (MessageBox, GetOpenFileName, min,
// max) that would rename the names of whatever includes it.
#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

double ThreadCpuSeconds() {
#ifdef _WIN32
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    // Joins the two 32-bit halves of a FILETIME into one 64-bit count of ticks.
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // Kernel time plus user time; for example, 25,000,000 ticks give 2.5 seconds.
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7; // 100 ns ticks
#else
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

double CpuSecondsOf(const std::function<void()>& body) {
    const double start = ThreadCpuSeconds();
    body();
    return ThreadCpuSeconds() - start;
}

double CpuSecondsPerRun(const std::function<void()>& body, double atLeast) {
    const double start = ThreadCpuSeconds();
    int runs = 0;
    double spent = 0;
    // The do-while runs body at least once, so runs is never 0 and the division is defined even
    // when atLeast is 0 or less.
    do {
        body();
        ++runs;
        spent = ThreadCpuSeconds() - start;
    } while (spent < atLeast);
    return spent / runs;
}
