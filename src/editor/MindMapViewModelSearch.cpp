/*
 * Finds topics whose title or notes contain the search query, and steps through the hits. Each
 * setter stores its field and emits that field's change signal, even when the value is unchanged.
 * performSearch brings the query and every title and note into one comparable form. It collects
 * the matching topic ids in map order, resets the index to 0, and selects and centres the first
 * hit. stepSearch moves around the hit list with wraparound, and toggleSearch clears the query and
 * results when search is switched off.
 */
#include "editor/MindMapViewModel.h"

#include <QLocale>

namespace {

// A text's form for the user's locale-aware, case-insensitive comparison: canonically composed
// (so a decomposed "é" equals the composed one) and upper-cased by the locale's full rules
// ("ß" is "SS"; in Turkish, "i" and "I" are different letters).
QString searchForm(const QString &text, const QLocale &locale)
{
    return locale.toUpper(text.normalized(QString::NormalizationForm_C));
}

} // namespace

void MindMapViewModel::setSearching(bool on)
{
    m_isSearching = on;
    emit isSearchingChanged();
}

void MindMapViewModel::setSearchQuery(const QString &query)
{
    m_searchQuery = query;
    emit searchQueryChanged();
}

void MindMapViewModel::setSearchResultIDs(QList<QUuid> ids)
{
    m_searchResultIDs = std::move(ids);
    emit searchResultIDsChanged();
}

void MindMapViewModel::setSearchResultIndex(int index)
{
    m_searchResultIndex = index;
    emit searchResultIndexChanged();
}

void MindMapViewModel::selectAndCenter(const QUuid &id)
{
    setSelectedNodeIDs(OrderedIdSet { id });
    setSelectedEdgeIDs({});
    centerOnNode(id);
}

void MindMapViewModel::toggleSearch()
{
    // Switching search on keeps the earlier query and hits; only switching it off clears them.
    setSearching(!m_isSearching);
    if (m_isSearching)
        return;
    setSearchQuery(QString());
    setSearchResultIDs({});
    setSearchResultIndex(0);
}

void MindMapViewModel::performSearch()
{
    // An empty query clears the hits but leaves the current selection alone.
    if (m_searchQuery.isEmpty()) {
        setSearchResultIDs({});
        setSearchResultIndex(0);
        return;
    }
    const QLocale locale;
    const QString query = searchForm(m_searchQuery, locale);
    const auto contains = [&](const QString &text) {
        // Both sides are already upper-cased, so this case-sensitive contains acts as the
        // case-insensitive match. Empty titles and notes are skipped without being normalised.
        return !text.isEmpty() && searchForm(text, locale).contains(query, Qt::CaseSensitive);
    };
    QList<QUuid> hits;
    for (const Node &n : m_mindMap.nodes)
        if (contains(n.title) || contains(n.notes))
            hits.append(n.id);
    setSearchResultIDs(std::move(hits));
    setSearchResultIndex(0);
    if (!m_searchResultIDs.isEmpty())
        selectAndCenter(m_searchResultIDs.first());
}

void MindMapViewModel::stepSearch(int step)
{
    const qsizetype n = m_searchResultIDs.size();
    if (n == 0)
        return;
    // The stored index is clamped to the current hit list first. Then it wraps: with 3 hits at
    // index 2, a step of 1 gives (2 + 1 + 3) % 3 = 0, and at index 0 a step of -1 gives (0 - 1 +
    // 3) % 3 = 2.
    const qsizetype index = std::clamp<qsizetype>(m_searchResultIndex, 0, n - 1);
    setSearchResultIndex(int((index + step + n) % n));
    selectAndCenter(m_searchResultIDs.at(m_searchResultIndex));
}

void MindMapViewModel::nextSearchResult()
{
    stepSearch(1);
}

void MindMapViewModel::previousSearchResult()
{
    stepSearch(-1);
}
