/*
 * Turns imported maps into one-line text for importer tests. outline() rebuilds the forest from
 * the edges, positions() lists coordinates, and shapeProblems() checks that ids and styles look
 * freshly made. The last three helpers read fixture bytes and unwrap ImportResult variants,
 * printing a test warning when something fails.
 */
#include "ImportTestHelpers.h"

#include "TestSupport.h"

#include <QHash>
#include <QSet>
#include <QTest>

namespace ImportTestHelpers {

QString outline(const MindMap &map)
{
    // Children are kept in edge order, and any topic that is the target of an edge is not treated
    // as a root.
    QHash<QUuid, QList<QUuid>> children;
    QSet<QUuid> targets;
    for (const Edge &e : map.edges) {
        children[e.from].append(e.to);
        targets.insert(e.to);
    }
    QHash<QUuid, QString> titles;
    for (const Node &n : map.nodes)
        titles.insert(n.id, n.title);

    // Pre-order with depths, on an explicit stack, then brackets from depth changes.
    QList<std::pair<QUuid, int>> order;
    for (const Node &n : map.nodes) {
        if (targets.contains(n.id))
            continue;
        // Children are pushed in reverse, so the first child is popped first and the pre-order
        // keeps edge order.
        QList<std::pair<QUuid, int>> stack { { n.id, 0 } };
        while (!stack.isEmpty()) {
            const auto [id, d] = stack.takeLast();
            order.append({ id, d });
            const QList<QUuid> kids = children.value(id);
            for (qsizetype k = kids.size() - 1; k >= 0; --k)
                stack.append({ kids.at(k), d + 1 });
        }
    }
    QString out;
    int prev = -1;
    for (const auto &[id, d] : order) {
        // Trace for "A(B, C); D": A is at depth 0. B is deeper, so it opens "(". C is at the same
        // depth, so it closes nothing and adds ", ". D is at depth 0, so it closes one ")" and
        // adds "; ".
        if (prev >= 0) {
            if (d > prev)
                out += u'(';
            else {
                out += QString(prev - d, u')');
                out += d == 0 ? QStringLiteral("; ") : QStringLiteral(", ");
            }
        }
        const QString title = titles.value(id);
        out += title.isEmpty() ? QStringLiteral("''") : title;
        prev = d;
    }
    // Brackets still open after the last topic are closed here; a last topic at depth 0 needs
    // none.
    if (prev > 0)
        out += QString(prev, u')');
    return out;
}

QString positions(const MindMap &map)
{
    QStringList parts;
    for (const Node &n : map.nodes)
        parts << QStringLiteral("%1@%2,%3").arg(n.title).arg(n.position.x).arg(n.position.y);
    return parts.join(u' ');
}

QString shapeProblems(const MindMap &map)
{
    // Topic and edge ids share one set, so an edge that reuses a topic's id counts as repeated.
    QSet<QUuid> ids;
    for (const Node &n : map.nodes) {
        if (n.id.isNull() || ids.contains(n.id))
            return QStringLiteral("topic id missing or repeated: ") + n.title;
        ids.insert(n.id);
        if (n.style != NodeStyle::defaultStyle() || n.icon || n.badge || n.aiGenerated || n.emoji || n.url
            || n.imageData)
            return QStringLiteral("topic with more than a title and notes: ") + n.title;
    }
    for (const Edge &e : map.edges) {
        if (e.id.isNull() || ids.contains(e.id))
            return QStringLiteral("edge id missing or repeated");
        ids.insert(e.id);
        if (!ids.contains(e.from) || !ids.contains(e.to))
            return QStringLiteral("edge to a missing topic");
        if (e.style != EdgeStyle::standard() || !e.label.isEmpty() || e.controlPointOffset)
            return QStringLiteral("edge not in the standard style");
    }
    return {};
}

QByteArray readRealFile(const QString &name)
{
    const QByteArray bytes = TestSupport::readFile(TestSupport::realFixturePath(name));
    // An empty fixture file is reported as not found too, but the empty bytes are still returned.
    if (bytes.isEmpty())
        qWarning("real fixture %s not found", qPrintable(name));
    return bytes;
}

std::optional<MindMap> mapOf(const ImportResult &result)
{
    if (const auto *error = std::get_if<ImportError>(&result)) {
        qWarning("import failed: %s", qPrintable(error->message));
        return std::nullopt;
    }
    // The result holds no ImportError at this point, so it must hold the MindMap.
    return std::get<MindMap>(result);
}

std::optional<ImportError> errorOf(const ImportResult &result)
{
    if (const auto *error = std::get_if<ImportError>(&result))
        return *error;
    return std::nullopt;
}

} // namespace ImportTestHelpers
