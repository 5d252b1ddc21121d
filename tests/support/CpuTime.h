#pragma once

// The CPU time of the calling thread: what a piece of work costs, whatever else the
// machine is doing. A wall clock grows with the machine's other work and fails bounds on
// a busy machine; this grows only with the work. A step that blocks costs nothing here:
// a Deadline catches that.

#include <functional>

double ThreadCpuSeconds();

// The calling thread's CPU seconds that body takes.
double CpuSecondsOf(const std::function<void()>& body);

// The CPU seconds of one run of body, from as many runs as make up at least `atLeast`
// seconds of CPU: Windows counts thread time in ticks of some 16 ms, too coarse to
// compare runs of a few ticks.
double CpuSecondsPerRun(const std::function<void()>& body, double atLeast = 0.25);
