/*
 * Timing and memory probes for the benchmarks: measure times repeated runs and timingOf reduces
 * the samples to median, fastest and slowest. The memory helpers read glibc's allocator counters
 * and Linux's /proc files, and processCpuMs reads the process CPU clock.
 */
#include "Measurement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <malloc.h>
#include <ctime>
#include <unistd.h>

Timing measure(int runs, const std::function<void()> &work, const std::function<void()> &setup)
{
    QList<double> ms;
    ms.reserve(runs);
    // Setup runs before the timer starts, so only work is counted.
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        QElapsedTimer timer;
        timer.start();
        work();
        ms.append(double(timer.nsecsElapsed()) / 1e6);
    }
    return timingOf(std::move(ms));
}

Timing timingOf(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Timing t;
    // No samples give all-zero timing.
    if (ms.isEmpty())
        return t;
    t.minMs = ms.first();
    t.maxMs = ms.last();
    // For an even count the median is the mean of the two middle samples: 1, 2, 5, 9 give 3.5.
    t.medianMs = ms.size() % 2 ? ms.at(ms.size() / 2) : (ms.at(ms.size() / 2 - 1) + ms.at(ms.size() / 2)) / 2;
    return t;
}

qint64 heapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Bytes allocated from the heap plus bytes in mmap-ed blocks.
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    // The second statm field counts resident pages; 0 when the file can't be read.
    return fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

qint64 peakResidentGrowth(const std::function<void()> &work)
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak mark to the present resident size
    clear.close();
    const qint64 before = residentBytes();
    work();
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024 - before;
    }
    return 0;
}

double processCpuMs(const std::function<void()> &work)
{
    const auto now = [] {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const double before = now();
    work();
    return now() - before;
}
