/*
 * Keys each row by mixing its parent's key with the bits of its own id. Collapsed rows sit in a
 * multi-hash, where one key may hold several paths, so paths that share a key stay apart.
 */
#include "panels/OutlineExpansion.h"

namespace {

quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

} // namespace

quint64 OutlineExpansion::childKey(quint64 parentKey, const QUuid &id)
{
    quint64 low = 0;
    for (int i = 0; i < 8; ++i)
        low = (low << 8) | id.data4[i];
    const quint64 high = (quint64(id.data1) << 32) | (quint64(id.data2) << 16) | id.data3;
    return mix(mix(parentKey * 0x9e3779b97f4a7c15ULL + high) + low) | 1; // never 0, the key above roots
}

void OutlineExpansion::collapse(quint64 key, const QList<QUuid> &path)
{
    const auto range = m_collapsed.equal_range(key);
    // Collapsing the same path twice stores it only once.
    if (std::none_of(range.first, range.second, [&](const QList<QUuid> &p) { return p == path; }))
        m_collapsed.insert(key, path);
}

void OutlineExpansion::expand(quint64 key, const QList<QUuid> &path)
{
    m_collapsed.remove(key, path);
}
