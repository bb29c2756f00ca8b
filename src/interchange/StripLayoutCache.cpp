#include "interchange/StripLayoutCache.h"

namespace {

// About what a layout holds: its scaled image, its glyphs, and its fonts and fields.
qint64 bytesOf(const NodeLayout &layout)
{
    qint64 glyphs = 0;
    for (const QGlyphRun &run : layout.titleGlyphs)
        glyphs += run.glyphIndexes().size();
    return layout.image.sizeInBytes() + glyphs * 24 + qint64(sizeof(NodeLayout)) + 1024;
}

} // namespace

StripLayoutCache &StripLayoutCache::forThisThread(quint64 picture)
{
    thread_local StripLayoutCache cache;
    if (cache.m_picture != picture) {
        cache.m_entries.clear();
        cache.m_bytes = 0;
        cache.m_declined = false;
        cache.m_picture = picture;
    }
    return cache;
}

void StripLayoutCache::startStrip(int firstRow, const std::function<double(qsizetype topic)> &bottomOf)
{
    // Room is made only once the budget turned a layout away: then the topics above this strip,
    // which no later strip meets, go.
    if (!m_declined)
        return;
    m_declined = false;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (bottomOf(it.key()) <= firstRow) {
            m_bytes -= it->bytes;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

const NodeLayout &StripLayoutCache::layout(qsizetype topic, const std::function<NodeLayout()> &make)
{
    auto it = m_entries.find(topic);
    if (it != m_entries.end())
        return it->layout;
    m_spare = make();
    const qint64 bytes = bytesOf(m_spare);
    if (m_bytes + bytes > kBudgetBytes) {
        m_declined = true;
        return m_spare; // kept only until the next call
    }
    m_bytes += bytes;
    return m_entries.insert(topic, Entry { std::move(m_spare), bytes })->layout;
}
