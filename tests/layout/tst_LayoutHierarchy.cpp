/*
 * Checks LayoutHierarchy::derive on table rows that give topics as space-separated names and edges
 * as parent>child pairs. Each row compares the roots derive finds and the children it lists for
 * one named parent. The rows pin down order, duplicates, self-loops and ids that name no topic.
 */
#include "LayoutTestGraph.h"
#include "layout/LayoutHierarchy.h"

#include <QTest>

using namespace LayoutTestGraph;

class LayoutHierarchyTest : public QObject
{
    Q_OBJECT

    static QList<QUuid> ids(const QString &names)
    {
        // Turns space-separated names into their ids in the same order, keeping repeats; an empty
        // string gives an empty list, which is how rows expect no roots or no children.
        QList<QUuid> out;
        for (const QString &n : names.split(' ', Qt::SkipEmptyParts))
            out << idOf(n);
        return out;
    }

private slots:
    void rootsAndChildren_data()
    {
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QString>("edges");
        QTest::addColumn<QString>("roots");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("children");

        // Roots keep the order of the topic list and are not sorted: c comes before b and a.
        QTest::newRow("roots in topic order") << "c b a"
                                              << ""
                                              << "c b a"
                                              << "a"
                                              << "";
        QTest::newRow("children in edge order") << "r a b"
                                                << "r>b r>a"
                                                << "r"
                                                << "r"
                                                << "b a";
        QTest::newRow("duplicates kept") << "r a"
                                         << "r>a r>a"
                                         << "r"
                                         << "r"
                                         << "a a";
        // x names no topic, yet being the target of x>a keeps a from being a root, and
        // childrenOf(x) still returns a.
        QTest::newRow("target of a missing parent is no root") << "r a"
                                                               << "x>a"
                                                               << "r"
                                                               << "x"
                                                               << "a";
        QTest::newRow("missing child listed") << "r"
                                              << "r>x"
                                              << "r"
                                              << "r"
                                              << "x";
        // A self-loop makes a its own target, so the map has no root at all while a still lists
        // itself as a child.
        QTest::newRow("self-loop: no root") << "a"
                                            << "a>a"
                                            << ""
                                            << "a"
                                            << "a";
        // Two topics with the same id each count as a root, so roots lists r twice.
        QTest::newRow("repeated topic id") << "r r"
                                           << ""
                                           << "r r"
                                           << "r"
                                           << "";
    }

    void rootsAndChildren()
    {
        QFETCH(QString, nodes);
        QFETCH(QString, edges);
        QFETCH(QString, roots);
        QFETCH(QString, parent);
        QFETCH(QString, children);
        const Graph g = parse(nodes, edges);
        const LayoutHierarchy h = LayoutHierarchy::derive(g.nodes, g.edges);
        // QList comparison checks order and repeats, so these comparisons also fix the order of
        // roots and children.
        QCOMPARE(h.roots, ids(roots));
        QCOMPARE(h.childrenOf(idOf(parent)), ids(children));
    }
};

QTEST_GUILESS_MAIN(LayoutHierarchyTest)
#include "tst_LayoutHierarchy.moc"
