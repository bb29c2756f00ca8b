#include "app/FileQuestions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

namespace {

// The text a label shows: rich text is shown as its document, not as written.
QString shownText(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Everything the question shows, once it is up; then it is answered with Cancel.
QStringList shownAndCancelled(const std::function<void()> &ask)
{
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty() && label->pixmap().isNull())
                shown << shownText(label);
        box->button(QMessageBox::Cancel)->click();
    });
    ask();
    return shown;
}

} // namespace

// The questions about unsaved work and about replacing a file show names and reasons exactly
// as they are: a folder or file named like markup is never read as markup.
class FileQuestionsTest : public QObject
{
    Q_OBJECT

private slots:
    void replaceNamesTheFolderAsItIs()
    {
        QWidget window;
        window.show();
        const QString path = QStringLiteral("/tmp/<b>Drafts</b>/Plan.mindmap");
        const QStringList shown = shownAndCancelled([&] { FileQuestions::askToReplace(&window, path); });
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).contains(QStringLiteral("already exists in \u201c/tmp/<b>Drafts</b>\u201d.")),
            qPrintable(shown.join('|')));
    }

    void unsavedWorkGivesTheReasonAsItIs()
    {
        QWidget window;
        window.show();
        const QString reason = QStringLiteral("Could not write \"/tmp/<i>x</i>/Plan.mindmap\": it is a folder.");
        const QStringList shown = shownAndCancelled([&] {
            QCOMPARE(FileQuestions::askAboutUnsavedChanges(&window, QStringLiteral("<u>Plan</u>"), reason),
                FileQuestions::UnsavedChoice::cancel);
        });
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(0).contains(QStringLiteral("\u201c<u>Plan</u>\u201d")), qPrintable(shown.join('|')));
        QVERIFY2(shown.at(1).startsWith(reason), qPrintable(shown.join('|')));
        QVERIFY2(shown.at(1).endsWith(QStringLiteral("Save it under a new name, or discard the changes?")),
            qPrintable(shown.join('|')));
    }
};

QTEST_MAIN(FileQuestionsTest)
#include "tst_FileQuestions.moc"
