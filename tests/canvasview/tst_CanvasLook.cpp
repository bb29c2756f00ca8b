/*
 * Draws a canvas with a root and two children, selects "Child A" and grabs the picture. When
 * CORVANTA_SNAPSHOT_DIR is set, it saves the picture there as canvas.png. The only check is that
 * the grab produced an image.
 */
#include "CanvasHarness.h"

#include <QtTest>

class tst_CanvasLook : public QObject
{
    Q_OBJECT

private slots:
    void snapshot()
    {
        NamedMap m;
        m.topic("Root", 300, 300)
            .topic("Child A", 550, 200)
            .topic("Child B", 550, 400)
            .edge("Root", "Child A")
            .edge("Root", "Child B");
        CanvasHarness h(m.map);
        h.vm().selectNode(m["Child A"], false);
        const QImage image = h.grab();
        const QByteArray dir = qgetenv("CORVANTA_SNAPSHOT_DIR");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + "/canvas.png");
        QVERIFY(!image.isNull());
    }
};

QTEST_MAIN(tst_CanvasLook)
#include "tst_CanvasLook.moc"
