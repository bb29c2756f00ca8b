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
        cache.m_picture = picture;
    }
    return cache;
}

void StripLayoutCache::startStrip(int firstRow, const std::function<double(qsizetype topic)> &bottomOf)
{
    if (m_bytes <= kBudgetBytes)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (bottomOf(it.key()) <= firstRow) {
            m_bytes -= it->bytes;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (m_bytes > kBudgetBytes) {
        m_entries.clear();
        m_bytes = 0;
    }
}

const NodeLayout &StripLayoutCache::layout(qsizetype topic, const std::function<NodeLayout()> &make)
{
    auto it = m_entries.find(topic);
    if (it != m_entries.end())
        return it->layout;
    m_spare = make();
    const qint64 bytes = bytesOf(m_spare);
    if (m_bytes + bytes > kBudgetBytes)
        return m_spare; // kept only until the next call
    m_bytes += bytes;
    return m_entries.insert(topic, Entry { std::move(m_spare), bytes })->layout;
}
