/*
 * Cuts an export picture into strips: make picks rows per strip and how many strips may be in
 * flight; the rest index strips.
 */
#include "interchange/StripPlan.h"

#include <algorithm>

StripPlan StripPlan::make(int width, int height, int threads, int rows)
{
    StripPlan plan;
    plan.width = width;
    plan.height = height;
    const qint64 rowBytes = plan.rowBytes();
    // Example: width 1000 gives 4000-byte rows and 1048 rows a strip.
    const qint64 wanted = rows > 0 ? rows : std::max<qint64>(1, kStripBytes / std::max<qint64>(1, rowBytes));
    plan.stripRows = int(std::clamp<qint64>(wanted, 1, std::max(1, height)));
    const qint64 stripBytes = rowBytes * plan.stripRows;
    // Enough strips to keep every thread busy while the encoder works through the oldest one.
    const qint64 busy = 2 * qint64(std::max(1, threads));
    // Continuing: 64 MiB over 4,192,000 bytes allows 16; with 8 threads busy is also 16.
    const qint64 affordable = std::max<qint64>(2, kWindowBytes / std::max<qint64>(1, stripBytes));
    plan.window = int(std::clamp<qint64>(std::min(busy, affordable), 1, plan.stripCount()));
    return plan;
}

int StripPlan::stripCount() const
{
    // Ceiling division: height 2500 gives 3 strips, the last of 404 rows.
    return int((qint64(height) + stripRows - 1) / stripRows);
}

int StripPlan::firstRow(int strip) const
{
    return int(qint64(strip) * stripRows);
}

int StripPlan::rowCount(int strip) const
{
    return int(std::min<qint64>(stripRows, qint64(height) - firstRow(strip)));
}
