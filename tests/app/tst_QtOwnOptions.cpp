/*
 * Checks QtOwnOptions::removedFrom, which takes Qt's own options and their values out of an
 * argument list and keeps everything else in its order. Each data row pairs an input list with the
 * list expected back.
 */
#include "app/QtOwnOptions.h"

#include <QTest>

// Qt's own options are taken out of a command line with their values, as the application object
// takes them; the program's own options, its file and the program's name stay, in order.
class QtOwnOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void removedFrom_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("nothing of Qt's") << QStringList { "corvanta", "--help-all", "Plan.mindmap" }
                                         << QStringList { "corvanta", "--help-all", "Plan.mindmap" };
        QTest::newRow("platform and its value")
            << QStringList { "corvanta", "-platform", "xcb", "--help" } << QStringList { "corvanta", "--help" };
        QTest::newRow("two dashes, as Qt reads them too") << QStringList { "corvanta", "--style", "Fusion", "--reverse",
            "Plan.mindmap" } << QStringList { "corvanta", "Plan.mindmap" };
        // A value joined with "=" stays inside its one argument, so only that argument goes and
        // the following "--version" is kept.
        QTest::newRow("a value joined to its option") << QStringList { "corvanta", "-style=fusion",
            "-qmljsdebugger=port:1234", "--version" } << QStringList { "corvanta", "--version" };
        QTest::newRow("X11's own") << QStringList { "corvanta", "-display", ":1", "-name", "corv", "-nograb", "x.md" }
                                   << QStringList { "corvanta", "x.md" };
        // "-title" goes together with its value "T", while "--bogus", which Qt does not know,
        // stays.
        QTest::newRow("an unknown option stays")
            << QStringList { "corvanta", "-title", "T", "--bogus" } << QStringList { "corvanta", "--bogus" };
        // With no argument after it to take as its value, "-platform" is kept rather than removed.
        QTest::newRow("a value-taking option last stays, as Qt leaves it")
            << QStringList { "corvanta", "-platform" } << QStringList { "corvanta", "-platform" };
        // "-style.png" is the value of the program's own "--screenshot", so it is kept although it
        // begins like Qt's "-style" option.
        QTest::newRow("the program's own screenshot value stays") << QStringList { "corvanta", "--screenshot",
            "-style.png" } << QStringList { "corvanta", "--screenshot", "-style.png" };
    }

    void removedFrom()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, kept);
        QCOMPARE(QtOwnOptions::removedFrom(arguments), kept);
    }
};

QTEST_GUILESS_MAIN(QtOwnOptionsTest)
#include "tst_QtOwnOptions.moc"
