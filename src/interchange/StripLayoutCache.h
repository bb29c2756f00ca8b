#pragma once

#include "draw/NodeLayout.h"

#include <QHash>

#include <functional>

// The layouts of the topics one painting thread draws into the strips of one picture: a topic is
// laid out (its text shaped, its image decoded) once for the many strips it meets, not once a
// strip, which for a wide picture of one-row strips was most of the work. Layouts hold fonts,
// which belong to the thread that made them, so each thread keeps its own cache. It holds about
// kBudgetBytes: past that, a new layout is not kept, and the next strip lets go of the topics
// above it.
class StripLayoutCache
{
public:
    static constexpr qint64 kBudgetBytes = qint64(16) << 20;

    // The calling thread's cache for the picture numbered `picture` (a number no other picture
    // shares), emptied when the thread last drew another picture.
    static StripLayoutCache &forThisThread(quint64 picture);

    // Before drawing the strip that starts at row firstRow: past the budget, lets go of the topics
    // that end above it (bottomOf(topic) gives the last row a topic's ink reaches).
    void startStrip(int firstRow, const std::function<double(qsizetype topic)> &bottomOf);

    // The layout of topic number `topic`, laid out with make() the first time; valid until the
    // next call.
    const NodeLayout &layout(qsizetype topic, const std::function<NodeLayout()> &make);

private:
    struct Entry
    {
        NodeLayout layout;
        qint64 bytes = 0;
    };

    quint64 m_picture = 0;
    QHash<qsizetype, Entry> m_entries;
    qint64 m_bytes = 0;
    bool m_declined = false; // the budget turned a layout away since the last strip
    NodeLayout m_spare; // a layout past the budget
};
