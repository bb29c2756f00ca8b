#include "assistant/BoundedChatText.h"

#include <QTest>
#include <QTextBoundaryFinder>

namespace {

int codePoints(QStringView text)
{
    return int(text.toUcs4().size());
}

// The most code points of any grapheme cluster of the text.
int longestCluster(const QString &text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int longest = 0;
    qsizetype start = 0;
    for (qsizetype next = clusters.toNextBoundary(); next >= 0; next = clusters.toNextBoundary()) {
        longest = std::max(longest, codePoints(QStringView(text).mid(start, next - start)));
        start = next;
    }
    return longest;
}

// The most code units between two white spaces or added breaks.
qsizetype longestRun(const QString &text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() || c == QChar(BoundedChatText::addedBreak) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

QString withoutAddedBreaks(QString text)
{
    return text.remove(QChar(BoundedChatText::addedBreak));
}

const QString ellipsis(QChar(0x2026));

} // namespace

// What a chat bubble lays out of a text: never a long cluster, a long unbreakable run or more
// than its bound, while copying gives back the text exactly.
class BoundedChatTextTest : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        const qsizetype budget = BoundedChatText::layoutBudget;
        const QString family = QString::fromUtf8("👩‍👩‍👧‍👦");
        const QString joined = QString::fromUtf8("👩") + QString::fromUtf8("\u200d👩").repeated(4 * 1024 * 1024 / 3);
        const QString word(4 * 1024 * 1024, QLatin1Char('w'));
        const QString accents = QStringLiteral("e") + QString(1000000, QChar(0x0301));
        QTest::newRow("a short reply") << "Try a radial layout." << false;
        QTest::newRow("one family emoji") << family << false;
        QTest::newRow("a 4 MB word") << word << true;
        QTest::newRow("4 MB of joined emoji") << joined << true;
        QTest::newRow("4 MB of emoji apart") << QString::fromUtf8("✅ ").repeated(1024 * 1024) << true;
        QTest::newRow("a letter under a million accents") << accents << true;
        QTest::newRow("a space under a million accents") << QStringLiteral("a ") + accents.mid(1) << true;
        QTest::newRow("a long link among words")
            << "see https://example.com/" + QString(500, QLatin1Char('a')) + " now" << false;
        QTest::newRow("exactly the budget") << word.left(budget) << false;
        QTest::newRow("a surrogate pair at the cut")
            << QString(budget - 1, QLatin1Char('x')) + QString::fromUtf8("😀").repeated(3) << true;
        QTest::newRow("zero-width spaces of its own") << QString::fromUtf8("a\u200bb\u200b\u200bc") << false;
    }
    void bounds()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        const BoundedChatText bounded(text);
        const QString &shown = bounded.shown();
        QCOMPARE(bounded.text(), text);
        QVERIFY(shown.size() <= BoundedChatText::layoutBudget * 2);
        QVERIFY(longestCluster(shown) <= BoundedChatText::longestCluster);
        QVERIFY(longestRun(shown) <= BoundedChatText::longestWord);
        // What shows is the front of the text, whole code points, and "…" when some is cut off.
        QCOMPARE(shown.endsWith(ellipsis), cut);
        if (!text.contains(QChar(BoundedChatText::addedBreak))) {
            const QString front = withoutAddedBreaks(shown).chopped(cut ? 1 : 0);
            QVERIFY(cut ? text.startsWith(front) && front.size() < text.size() : front == text);
            QVERIFY(front.isEmpty() || !front.back().isHighSurrogate());
        }
        // Copying all that shows gives the whole text back, and so does copying each half.
        const qsizetype size = shown.size();
        QCOMPARE(bounded.textOf(0, size), text);
        QCOMPARE(bounded.textOf(0, size / 2) + bounded.textOf(size / 2, size), text);
    }

    // A text without long clusters or runs shows as it is.
    void ordinaryTextIsUnchanged()
    {
        const QString text
            = QStringLiteral("Add a branch for risks.\n\nThen one for the timeline: 👩‍💻 and ✅.");
        QCOMPARE(BoundedChatText(text).shown(), text);
    }

    // Shown positions map back to the text, around added breaks and "\r\n", which a text document
    // holds as one paragraph break.
    void positions()
    {
        const QString run(BoundedChatText::longestWord + 10, QLatin1Char('r'));
        const QString text = QStringLiteral("ab\r\ncd ") + run + QStringLiteral(" end");
        const BoundedChatText bounded(text);
        QCOMPARE(bounded.shown(),
            QStringLiteral("ab\ncd ") + run.left(BoundedChatText::longestWord) + QChar(BoundedChatText::addedBreak)
                + run.mid(BoundedChatText::longestWord) + QStringLiteral(" end"));
        const auto shownAt = [&](qsizetype position) { return bounded.shownPosition(position); };
        QCOMPARE(shownAt(0), 0);
        QCOMPARE(shownAt(2), 2); // the paragraph break
        QCOMPARE(shownAt(4), 3); // "c"
        const qsizetype runAt = text.indexOf(run);
        QCOMPARE(shownAt(runAt), runAt - 1);
        QCOMPARE(shownAt(text.indexOf(QStringLiteral(" end"))), text.indexOf(QStringLiteral(" end")));
        QCOMPARE(bounded.textOf(shownAt(4), shownAt(6)), QStringLiteral("cd"));
        QCOMPARE(bounded.textOf(1, 4), QStringLiteral("b\r\nc"));
        QCOMPARE(bounded.textOf(shownAt(runAt), bounded.shown().size() - 4), run);
        QCOMPARE(bounded.textOf(runAt - 1 + BoundedChatText::longestWord, runAt + BoundedChatText::longestWord),
            QString()); // the added break alone
    }

    // The "…" stands for all that is cut off.
    void cutOffPart()
    {
        const QString text = QString(BoundedChatText::layoutBudget + 50, QLatin1Char('x')) + QStringLiteral(" tail");
        const BoundedChatText bounded(text);
        const qsizetype size = bounded.shown().size();
        QVERIFY(bounded.shown().endsWith(ellipsis));
        QCOMPARE(bounded.textOf(size - 1, size), text.mid(BoundedChatText::layoutBudget));
        QCOMPARE(bounded.shownPosition(text.size() - 1), size - 1);
    }
};

QTEST_APPLESS_MAIN(BoundedChatTextTest)
#include "tst_BoundedChatText.moc"
