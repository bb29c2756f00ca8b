/*
 * Checks that a sheet opened by SheetHost over a window follows that window. Each row opens the
 * sheet over a half-screen window at the screen's top-left, then moves the window, resizes it, or
 * both. It then waits until the sheet's frame centre is within one pixel of the window's new frame
 * centre. The host reads and writes whether the sheet is presented through a getter and setter
 * over a local flag, and follow() is called after each change to that flag.
 */
#include "app/SheetHost.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QtTest>

// A sheet belongs to its window: wherever the window goes, and whatever size it takes, after the
// sheet has opened (as when the desktop first places the main window), the sheet stays centred
// over it.
class tst_SheetHost : public QObject
{
    Q_OBJECT

private slots:
    void sheetStaysCentredOverItsWindow_data()
    {
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<QSize>("growBy");
        QTest::newRow("the window moves") << QPoint(300, 150) << QSize();
        QTest::newRow("the window changes size") << QPoint() << QSize(240, 180);
        QTest::newRow("the window moves and changes size") << QPoint(200, 120) << QSize(-200, -100);
    }
    void sheetStaysCentredOverItsWindow()
    {
        QFETCH(QPoint, moveBy);
        QFETCH(QSize, growBy);
        QWidget window;
        const QRect screen = window.screen()->availableGeometry();
        window.resize(screen.width() / 2, screen.height() / 2);
        window.move(screen.topLeft());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool presented = true;
        SheetHost host(&window, QStringLiteral("Welcome"),
            { [&] { return presented; }, [&](bool on) { presented = on; } }, [](QWidget *parent) {
                auto *content = new QLabel(QStringLiteral("Welcome"), parent);
                content->setMinimumSize(300, 200);
                return content;
            });
        host.follow();
        QDialog *sheet = host.dialog();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));

        // The expected frame is computed before the resize, from the current frame plus the row's
        // offsets. In the third row the frame's corner moves by 200,120 and its size shrinks by
        // 200 by 100.
        const QRect placed(window.frameGeometry().topLeft() + moveBy, window.frameGeometry().size() + growBy);
        window.resize(window.size() + growBy);
        window.move(placed.topLeft());
        QTRY_COMPARE(window.frameGeometry(), placed);
        const auto offCentre = [&] { return (sheet->frameGeometry().center() - placed.center()).manhattanLength(); };
        // The Manhattan length sums the error on both axes, so at most one pixel of difference is
        // allowed in total.
        QTRY_VERIFY2(offCentre() <= 1,
            qPrintable(QStringLiteral("the sheet's centre is %1 px from the window's").arg(offCentre())));

        // Once closed, the sheet leaves the window alone.
        presented = false;
        // Once the flag is false, following again must drop the dialog; the window is then moved
        // back and only has to reach the new position.
        host.follow();
        QTRY_VERIFY(!host.dialog());
        window.move(screen.topLeft());
        QTRY_COMPARE(window.frameGeometry().topLeft(), screen.topLeft());
    }
};

QTEST_MAIN(tst_SheetHost)
#include "tst_SheetHost.moc"
