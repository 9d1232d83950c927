#pragma once

// What the benchmark programs share: waiting for a task, peak memory, and printing figures.

#include "wait_for.h" // from tests/support

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <QByteArray>
#include <QElapsedTimer>
#include <stdexcept>
#include <string>
#include <vector>

// A "Vm…" line of /proc/self/status, in MB.
inline double statusMb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ':')) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0; // the kernel counts in kB
        }
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Hands freed pages back and restarts the peak resident counter from the current resident size,
// so that the next peak is the import's own.
inline void resetPeakResident()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    if (!clear) {
        throw std::runtime_error("cannot reset the peak resident size through /proc/self/clear_refs");
    }
}

inline void printFigure(const QByteArray& name, double value, const char* unit, int decimals = 1)
{
    std::printf("%s %.*f %s\n", name.constData(), decimals, value, unit);
    std::fflush(stdout);
}

// Wall time and memory of one piece of work.
struct MeasuredRun {
    double ms = 0;
    double residentBeforeMb = 0; // VmRSS when the work started
    double peakMb = 0;           // VmHWM when it ended
};

template <typename Work>
MeasuredRun measureRun(Work work)
{
    resetPeakResident();
    MeasuredRun run;
    run.residentBeforeMb = statusMb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    work();
    run.ms = timer.nsecsElapsed() / 1e6;
    run.peakMb = statusMb("VmHWM");
    return run;
}

// The middle value of a run of measurements.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
