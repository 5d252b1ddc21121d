#pragma once

// The CPU time of the calling thread: what a piece of work costs, whatever else the
// machine is doing. A wall clock grows with the machine's other work and fails bounds on
// a busy machine; this grows only with the work. A step that blocks costs nothing here:
// a Deadline catches that.

#include <functional>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX // std::min and std::max stay usable beside this header
#endif
#include <windows.h>
#else
#include <ctime>
#endif

inline double ThreadCpuSeconds() {
#ifdef _WIN32
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7; // 100 ns ticks
#else
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

// The calling thread's CPU seconds that body takes.
inline double CpuSecondsOf(const std::function<void()>& body) {
    const double start = ThreadCpuSeconds();
    body();
    return ThreadCpuSeconds() - start;
}
