#include "widgets/PlainText.h"

#include "FifoTrap.h"
#include "ShownText.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

// Outside words in tool tips and message boxes show as written, whatever they hold, and markup in
// them never makes Qt read a file.
class PlainTextTest : public QObject
{
    Q_OBJECT

    static void addTexts()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Please try again later.";
        QTest::newRow("looks like markup") << "Version <b>9</b> at <a href=\"https://example.org\">here</a>";
        QTest::newRow("entity") << "Tom &amp; Jerry &lt;3";
        QTest::newRow("hidden slashes") << "Report <img src=\"&#47;dev&#47;zero\">.mindmap";
        QTest::newRow("line breaks kept") << "First line.\n\nSecond <i>line</i>.";
        QTest::newRow("spaces kept") << "a  b   c";
    }

private slots:
    void toolTipShownAsWritten_data() { addTexts(); }
    void toolTipShownAsWritten()
    {
        QFETCH(QString, text);
        QCOMPARE(shownText(PlainText::toolTip(text)), text);
    }

    // A tool tip that is plain text already stays as it is, so it lays out as before.
    void plainToolTipUnchanged()
    {
        const QString path = QStringLiteral("/home/me/Plans & Notes/R&D <draft.mindmap");
        QCOMPARE(PlainText::toolTip(path), path);
    }

    // A real tool tip naming a pipe as a picture: shown at once, the pipe never opened.
    void toolTipNeverReadsAFile()
    {
        FifoTrap trap;
        const QString text = QStringLiteral("Agenda ") + trap.imageMarkup();
        QWidget widget;
        widget.resize(200, 100);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QToolTip::showText(widget.mapToGlobal(QPoint(10, 10)), PlainText::toolTip(text), &widget);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(shownText(QToolTip::text()), text);
        QVERIFY(!trap.wasOpened());
        QToolTip::hideText();
    }

    void informativeTextShownAsWritten_data() { addTexts(); }
    void informativeTextShownAsWritten()
    {
        QFETCH(QString, text);
        QMessageBox box;
        PlainText::setInformativeText(box, text);
        const QLabel *label = nullptr;
        for (const QLabel *candidate : box.findChildren<QLabel *>())
            if (candidate->text() == box.informativeText())
                label = candidate;
        QVERIFY(label);
        QCOMPARE(shownText(label->text()), text);
    }

    // "&" marks a shortcut letter in a menu item or a button: it shows as written all the same.
    void actionTextShownAsWritten()
    {
        QAction action(PlainText::actionText(QStringLiteral("R&D && Tom & Jerry")));
        QCOMPARE(action.iconText(), QStringLiteral("R&D && Tom & Jerry"));
    }
};

QTEST_MAIN(PlainTextTest)
#include "tst_PlainText.moc"
