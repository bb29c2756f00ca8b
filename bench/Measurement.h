#pragma once

#include <QList>
#include <QString>

#include <functional>

// The median, fastest and slowest of several timed runs of one piece of work.
struct Timing
{
    double medianMs = 0;
    double minMs = 0;
    double maxMs = 0;
};

// The median, fastest and slowest of samples in milliseconds.
Timing timingOf(QList<double> ms);

// Runs `work` `runs` times (after `setup` before each run, untimed) and times each run.
Timing measure(int runs, const std::function<void()> &work, const std::function<void()> &setup = {});

// Bytes the allocator currently hands out (mallinfo2), for memory figures that don't depend on
// what the allocator keeps cached.
qint64 heapBytesInUse();
// Resident memory of the process, in bytes.
qint64 residentBytes();
// Processor time the whole process (every thread) spent on `work`, in milliseconds.
double processCpuMs(const std::function<void()> &work);
// How far resident memory rose above its level before `work` while it ran (the kernel's peak
// mark is reset first; freed heap is handed back before).
qint64 peakResidentGrowth(const std::function<void()> &work);
