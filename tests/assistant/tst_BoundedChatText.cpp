#include "assistant/BoundedChatText.h"
#include "widgets/TextCost.h"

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

// Whether the cluster draws nothing of its own: combining marks and format characters only.
bool drawsNothing(QStringView cluster)
{
    const QList<uint> points = cluster.toUcs4();
    return std::all_of(points.cbegin(), points.cend(), [](uint c) {
        const QChar::Category category = QChar::category(char32_t(c));
        return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
            || category == QChar::Other_Format;
    });
}

// The most code units of the text's clusters that draw nothing, one after another, as shown:
// what no width would end a line of.
qsizetype longestInvisibleRun(const BoundedChatText &bounded)
{
    const QString &shown = bounded.shown();
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, shown);
    qsizetype longest = 0;
    qsizetype run = 0;
    qsizetype start = 0;
    for (qsizetype next = clusters.toNextBoundary(); next >= 0; next = clusters.toNextBoundary()) {
        const QStringView cluster = QStringView(shown).mid(start, next - start);
        const bool added = cluster.size() == 1 && cluster.front() == QChar(BoundedChatText::addedBreak)
            && bounded.textOf(start, next).isEmpty();
        if (!added)
            run = drawsNothing(cluster) ? run + cluster.size() : 0;
        longest = std::max(longest, run);
        start = next;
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
        QTest::addColumn<bool>("hidesSome"); // of a long run that draws nothing
        const qsizetype budget = BoundedChatText::layoutBudget;
        const QString family = QString::fromUtf8("👩‍👩‍👧‍👦");
        const QString joined = QString::fromUtf8("👩") + QString::fromUtf8("\u200d👩").repeated(4 * 1024 * 1024 / 3);
        const QString word(4 * 1024 * 1024, QLatin1Char('w'));
        const QString accents = QStringLiteral("e") + QString(1000000, QChar(0x0301));
        QTest::newRow("a short reply") << "Try a radial layout." << false << false;
        QTest::newRow("one family emoji") << family << false << false;
        QTest::newRow("a 4 MB word") << word << true << false;
        QTest::newRow("4 MB of joined emoji") << joined << true << false;
        QTest::newRow("4 MB of emoji apart") << QString::fromUtf8("✅ ").repeated(1024 * 1024) << true << false;
        QTest::newRow("a letter under a million accents") << accents << true << true;
        QTest::newRow("a space under a million accents") << QStringLiteral("a ") + accents.mid(1) << true << true;
        QTest::newRow("a long link among words")
            << "see https://example.com/" + QString(500, QLatin1Char('a')) + " now" << false << false;
        QTest::newRow("exactly the budget") << word.left(budget) << false << false;
        QTest::newRow("a surrogate pair at the cut")
            << QString(budget - 1, QLatin1Char('x')) + QString::fromUtf8("😀").repeated(3) << true << false;
        QTest::newRow("zero-width spaces of its own") << QString::fromUtf8("a\u200bb\u200b\u200bc") << false << false;
        QTest::newRow("a letter under 30,000 accents")
            << QStringLiteral("a") + QString(30000, QChar(0x0301)) + QStringLiteral(" done") << false << true;
        QTest::newRow("30,000 zero-width spaces")
            << QStringLiteral("a") + QString(30000, QChar(0x200B)) + QStringLiteral(" b") << false << true;
        QTest::newRow("tag characters")
            << QStringLiteral("flag") + QString::fromUtf8("\U000E0067").repeated(10000) << false << true;
    }
    void bounds()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QFETCH(bool, hidesSome);
        const BoundedChatText bounded(text);
        const QString &shown = bounded.shown();
        QCOMPARE(bounded.text(), text);
        QVERIFY(shown.size() <= BoundedChatText::layoutBudget * 2);
        QVERIFY(longestCluster(shown) <= TextCost::longestCluster);
        QVERIFY(longestRun(shown) <= BoundedChatText::longestWord);
        QVERIFY(longestInvisibleRun(bounded) <= BoundedChatText::longestInvisibleRun);
        // What shows is the front of the text, whole code points, and "…" when some is cut off.
        QCOMPARE(shown.endsWith(ellipsis), cut);
        if (!text.contains(QChar(BoundedChatText::addedBreak)) && !hidesSome) {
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
        const QString text = QString::fromUtf8("Add a branch for risks.\n\nThen one for the timeline: 👩‍💻 and ✅, "
                                               "the cr\u00e8me bru\u0302le\u0301e, word\u2060joined, \u200fRTL mark and "
                                               "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F.");
        QCOMPARE(BoundedChatText(text).shown(), text);
    }

    // Of a long run of characters that draw nothing, only the front shows; its last shown
    // character stands for the rest of the run, and what follows shows and maps as ever.
    void invisibleRunsShowTheirFront_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("front"); // what shows of it, added breaks left out
        const qsizetype most = BoundedChatText::longestInvisibleRun;
        const QString accents(200, QChar(0x0301));
        // The letter and 31 accents make one piece; then two pieces of 32 accents show.
        QTest::newRow("accents over a letter") << QStringLiteral("a") + accents << QStringLiteral("a") + accents.left(95);
        const QString joiners(100, QChar(0x2060));
        QTest::newRow("word joiners") << joiners << joiners.left(most);
        const QString tags = QString::fromUtf8("\U000E0067").repeated(100);
        QTest::newRow("tags after a letter") << QStringLiteral("g") + tags << QStringLiteral("g") + tags.left(62 + most);
        const QString mixed = QString::fromUtf8("\u2060\u0301\u200d\ufe0f").repeated(30);
        QTest::newRow("joiners, selectors and marks") << mixed << mixed.left(most);
    }
    void invisibleRunsShowTheirFront()
    {
        QFETCH(QString, run);
        QFETCH(QString, front);
        const QString text = QStringLiteral("Before ") + run + QStringLiteral(" after");
        const BoundedChatText bounded(text);
        const QString &shown = bounded.shown();
        QCOMPARE(withoutAddedBreaks(shown), QStringLiteral("Before ") + front + QStringLiteral(" after"));
        const qsizetype after = text.indexOf(QStringLiteral(" after"));
        const qsizetype shownAfter = shown.indexOf(QStringLiteral(" after"));
        QCOMPARE(bounded.shownPosition(after), shownAfter);
        QCOMPARE(bounded.textOf(shownAfter, shown.size()), QStringLiteral(" after"));
        QCOMPARE(bounded.textOf(0, 7), QStringLiteral("Before "));
        QCOMPARE(bounded.textOf(7, shownAfter), run);
        // The last character shown of the run stands for all of the run after it.
        QCOMPARE(bounded.textOf(shownAfter - 1, shownAfter), run.mid(front.size() - 1));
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
