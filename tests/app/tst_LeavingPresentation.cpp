#include "AppTestSupport.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasView.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

// Leaving a presentation in the real window, on a screen larger than the window as on a desktop:
// the canvas loses the full screen and gets its columns back after Escape, while the window
// system restores the window's size in its own time.
class LeavingPresentationTest : public QObject
{
    Q_OBJECT

private slots:
    // Escape shows the whole map in the canvas as the window gives it back, not as it was while
    // the canvas filled the screen: a wide map keeps every column in sight, whatever size the
    // screen has and whenever the restored size arrives.
    void leavingAPresentationFitsTheRestoredCanvas_data()
    {
        QTest::addColumn<bool>("sidebar");
        QTest::addColumn<bool>("inspector");
        QTest::newRow("both columns") << true << true;
        QTest::newRow("sidebar only") << true << false;
        QTest::newRow("inspector only") << false << true;
        QTest::newRow("no columns") << false << false;
    }

    void leavingAPresentationFitsTheRestoredCanvas()
    {
        QFETCH(bool, sidebar);
        QFETCH(bool, inspector);
        // Eight columns of topics, far wider than high.
        NamedMap m;
        m.topic("root", 0, 0);
        for (int column = 1; column < 8; ++column) {
            const QString name = QStringLiteral("c%1").arg(column);
            m.topic(name, column * 200, (column % 2) * 60)
                .edge(column == 1 ? "root" : QStringLiteral("c%1").arg(column - 1), name);
        }
        const QVariantHash stored { { QStringLiteral("onboardingShown"), true },
            { QStringLiteral("showSidebar"), sidebar }, { QStringLiteral("showInspector"), inspector } };
        WindowHarness h(m.map, stored);
        QVERIFY(h.showActive());
        auto *canvas = qobject_cast<CanvasView *>(h->canvasColumn());
        QVERIFY(canvas);

        CommandCenter::shared().post(CommandNames::togglePresentation);
        QVERIFY(h.editor().isPresentationMode());
        QTRY_COMPARE(h->geometry(), h->screen()->geometry());
        QTRY_COMPARE(canvas->width(), h->width());
        for (int step = 0; step < 3; ++step)
            h.editor().presentationNext();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!h.editor().isPresentationMode());
        // The window gives the screen back, and the columns stand beside the canvas again.
        QTRY_VERIFY(h->geometry() != h->screen()->geometry());
        QTRY_COMPARE(canvas->width(),
            h->width() - (sidebar ? h->sidebarColumn()->width() + 1 : 0)
                - (inspector ? h->inspectorColumn()->width() + 1 : 0));
        const QRectF view(canvas->rect());
        const CanvasSceneIndex &index = canvas->sceneIndex();
        for (const Node &n : h.editor().mindMap().nodes) {
            const QRectF shown = CanvasGeometry::toView(index.topicFrame(index.rowOfNode(n.id)), canvas->transform());
            QVERIFY2(view.contains(shown),
                qPrintable(QStringLiteral("%1 shown at %2, %3 – %4, %5 in a canvas of %6 x %7")
                               .arg(n.title)
                               .arg(shown.left())
                               .arg(shown.top())
                               .arg(shown.right())
                               .arg(shown.bottom())
                               .arg(view.width())
                               .arg(view.height())));
        }
    }
};

int main(int argc, char **argv)
{
    // The offscreen platform's own screen (800 x 600) is smaller than the window, so a full-screen
    // canvas there is smaller than the restored one. A desktop's screen is larger, and the window
    // system gives the window its size back after the program asked for it; so does this one.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(R"({"synchronousWindowSystemEvents": false, "screens": [{"name": "desktop",
                "x": 0, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96, "logicalBpp": 32, "dpr": 1}]})")
                < 0)
            return 1;
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    QApplication app(argc, argv);
    LeavingPresentationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LeavingPresentation.moc"
