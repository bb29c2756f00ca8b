/*
 * Checks that MessageBoxText::setInformativePlainText makes a QMessageBox's informative label show
 * exactly the given text, even when it looks like HTML, holds entities, blank lines or runs of
 * spaces. The test finds the label holding the box's informative text and, where that label would
 * render it as markup, turns it into what a reader sees before comparing.
 */
#include "app/MessageBoxText.h"

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>

// Informative texts of message boxes show as written, whatever they hold.
class MessageBoxTextTest : public QObject
{
    Q_OBJECT

private slots:
    void shownAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Please try again later.";
        QTest::newRow("looks like markup") << "Version <b>9</b> at <a href=\"https://example.org\">here</a>";
        QTest::newRow("entity") << "Tom &amp; Jerry &lt;3";
        QTest::newRow("line breaks kept") << "First line.\n\nSecond <i>line</i>.";
        QTest::newRow("spaces kept") << "a  b   c";
    }

    void shownAsWritten()
    {
        QFETCH(QString, text);
        QMessageBox box;
        MessageBoxText::setInformativePlainText(box, text);
        const QLabel *label = nullptr;
        // The last matching label is kept; if none matches, label stays null and the check below
        // fails.
        for (const QLabel *candidate : box.findChildren<QLabel *>())
            if (candidate->text() == box.informativeText())
                label = candidate;
        QVERIFY(label);
        // What the label shows: its text as a document when it takes it as markup.
        QString shown = label->text();
        // A label taking its text as HTML would collapse runs of spaces and drop tags, so "a  b
        // c" would no longer read as written.
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            QTextDocument document;
            document.setHtml(label->text());
            shown = document.toPlainText();
        }
        QCOMPARE(shown, text);
    }
};

QTEST_MAIN(MessageBoxTextTest)
#include "tst_MessageBoxText.moc"
