#include "Suites.h"

#include <QList>

#include <malloc.h>

// What a map costs in memory, and what whole-map undo snapshots add on top after one-topic edits.
void benchModelMemory(Report &report, int topics)
{
    malloc_trim(0);
    const qint64 before = heapBytesInUse();
    MindMap map = MapGenerator::generate(MapGenerator::Shape::balanced, topics);
    const qint64 withMap = heapBytesInUse();
    report.add(MemoryFigure { QStringLiteral("map of %1 topics (heap)").arg(topics), withMap - before, {} });
    report.add(MemoryFigure { QStringLiteral("process resident with that map"), residentBytes(), {} });

    // The editor keeps whole-map snapshots; each edit changes one topic.
    QList<MindMap> snapshots;
    for (int i = 0; i < 50; ++i) {
        snapshots.append(map);
        map.nodes.mutableAt((i * 7919) % map.nodes.size()).title += QStringLiteral(" (edited)");
    }
    const qint64 withSnapshots = heapBytesInUse();
    const qint64 added = withSnapshots - withMap;
    report.add(MemoryFigure { QStringLiteral("50 snapshots after 50 one-topic edits"), added,
        QStringLiteral("%1% of the map; goal: under 20%")
            .arg(QString::number(100.0 * double(added) / double(withMap - before), 'f', 1)) });
}
