/*
 * Checks the naming rules the file flows rely on: how a title becomes an auto-save file name in a
 * folder, how a chosen save path gets the document extension, what a Save or Export panel
 * suggests, and what title a recent path shows. Each slot is data-driven, with its _data twin
 * listing rows that QTest feeds in through QFETCH. The auto-save tests pass a predicate in place
 * of the disk, so which names count as taken is fully scripted.
 */
#include "app/DocumentNames.h"

#include <QSet>
#include <QTest>

// The names the file flows give files.
class DocumentNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void autoSavePath_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("existing"); // names already in the folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty title") << "" << QStringList() << "Untitled.mindmap";
        QTest::newRow("taken twice") << "" << QStringList { "Untitled.mindmap", "Untitled 1.mindmap" }
                                     << "Untitled 2.mindmap";
        // Numbering takes the lowest free number from 1, not one past the highest: with Plan and
        // Plan 2 taken, Plan 1 is still free.
        QTest::newRow("gap is reused") << "Plan" << QStringList { "Plan.mindmap", "Plan 2.mindmap" }
                                       << "Plan 1.mindmap";
        // A slash would name a folder, so it becomes a hyphen, one hyphen for each slash.
        QTest::newRow("slash") << "Q1/Q2 Plan" << QStringList() << "Q1-Q2 Plan.mindmap";
        QTest::newRow("only slashes") << "//" << QStringList() << "--.mindmap";
        // Control characters are dropped, not replaced: newline, tab, NUL, DEL and U+0085 all go.
        // When nothing is left, as with a bare CR LF, the name falls back to Untitled.
        QTest::newRow("control characters dropped")
            << QStringLiteral("Plan\nfor\t2025\u0000\u007f\u0085") << QStringList() << "Planfor2025.mindmap";
        QTest::newRow("nothing left") << QStringLiteral("\r\n") << QStringList() << "Untitled.mindmap";
        // Dots and an existing extension stay as they are, so .. gives ...mindmap and notes.txt
        // keeps .txt before the added extension.
        QTest::newRow("dots stay") << ".." << QStringList() << "...mindmap";
        QTest::newRow("other extension kept") << "notes.txt" << QStringList() << "notes.txt.mindmap";
    }

    void autoSavePath()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        // The predicate gets full candidate paths, and mid(15) strips the 15 characters of
        // /docs/Corvanta/ so the set can hold bare file names.
        const QSet<QString> taken(existing.cbegin(), existing.cend());
        const QString path = DocumentNames::autoSavePath(
            QStringLiteral("/docs/Corvanta"), title, [&](const QString &p) { return taken.contains(p.mid(15)); });
        QCOMPARE(path, QStringLiteral("/docs/Corvanta/") + expected);
    }

    // At most 200 bytes before the extension, cut between whole characters, the number included.
    void autoSaveNamesStayShort_data()
    {
        QTest::addColumn<QString>("unit"); // repeated to 300 bytes and more
        QTest::addColumn<int>("taken"); // how many candidates exist already
        QTest::newRow("ascii") << "a" << 0;
        QTest::newRow("ascii numbered") << "a" << 12;
        QTest::newRow("two-byte") << QStringLiteral("\u00e9") << 0;
        QTest::newRow("three-byte numbered") << QStringLiteral("\u65e5") << 3;
        QTest::newRow("four-byte") << QStringLiteral("\U0001F600") << 0;
        QTest::newRow("combining mark stays whole") << QStringLiteral("e\u0301") << 0;
        QTest::newRow("flags stay whole") << QStringLiteral("\U0001F1EB\U0001F1F7") << 0;
    }

    void autoSaveNamesStayShort()
    {
        QFETCH(QString, unit);
        QFETCH(int, taken);
        QString title;
        // Repeats whole units until the title reaches at least 300 UTF-8 bytes, so every row must
        // be cut; a four-byte unit gives 75 of them.
        while (title.toUtf8().size() < 300)
            title += unit;
        // The predicate answers taken for its first taken calls and free after that. With taken
        // 12, the plain name and numbers 1 to 11 are refused and number 12 is chosen, which the
        // last check expects.
        int asked = 0;
        const QString path = DocumentNames::autoSavePath(
            QStringLiteral("/d"), title, [&](const QString &) { return asked++ < taken; });
        QVERIFY(path.endsWith(QStringLiteral(".mindmap")));
        // Drops the three characters of /d/ and the eight of .mindmap, leaving the base name.
        const QString base = path.mid(3, path.size() - 3 - 8);
        QVERIFY2(base.toUtf8().size() <= 200, qPrintable(QString::number(base.toUtf8().size())));
        // The cut may fall short of 200 bytes by less than one unit plus four bytes, which is room
        // for a space and up to three digits; with a four-byte unit the base must be more than 192
        // bytes.
        QVERIFY(base.toUtf8().size() > 200 - unit.toUtf8().size() - 4);
        const QString stem = taken ? base.left(base.lastIndexOf(QLatin1Char(' '))) : base;
        // Sizes here are in UTF-16 code units, so a cut through a surrogate pair, an accented e or
        // a flag pair would leave a remainder.
        QCOMPARE(stem.size() % unit.size(), 0); // whole units only
        QVERIFY(title.startsWith(stem));
        if (taken)
            QVERIFY(base.endsWith(QLatin1Char(' ') + QString::number(taken)));
    }

    void withDocumentExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // Only the file name's last extension is replaced, and one already spelled mindmap in any
        // case is kept; a dot in a folder name or the leading dot of a hidden name is not an
        // extension.
        QTest::newRow("txt replaced") << "/a/Plan.txt"
                                      << "/a/Plan.mindmap";
        QTest::newRow("json replaced") << "/a/Plan.json"
                                       << "/a/Plan.mindmap";
        QTest::newRow("none added") << "/a/Plan"
                                    << "/a/Plan.mindmap";
        QTest::newRow("capitals kept") << "/a/Plan.MINDMAP"
                                       << "/a/Plan.MINDMAP";
        QTest::newRow("kept") << "/a/Plan.mindmap"
                              << "/a/Plan.mindmap";
        QTest::newRow("last extension only") << "/a/v1.2.txt"
                                             << "/a/v1.2.mindmap";
        QTest::newRow("trailing dot") << "/a/Plan."
                                      << "/a/Plan.mindmap";
        QTest::newRow("dot folder") << "/a.b/Plan"
                                    << "/a.b/Plan.mindmap";
        QTest::newRow("hidden name") << "/a/.plan"
                                     << "/a/.plan.mindmap";
    }

    void withDocumentExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(DocumentNames::withDocumentExtension(chosen), written);
    }

    void suggestedName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        // The same title rules as auto-save apply here, slash to hyphen and empty to Untitled, and
        // the extension is passed without its dot.
        QTest::newRow("save as") << "Plan"
                                 << "mindmap"
                                 << "Plan.mindmap";
        QTest::newRow("png export") << "Roadmap"
                                    << "png"
                                    << "Roadmap.png";
        QTest::newRow("markdown export") << "Roadmap"
                                         << "md"
                                         << "Roadmap.md";
        QTest::newRow("slash never names a folder") << "Q1/Q2"
                                                    << "pdf"
                                                    << "Q1-Q2.pdf";
        QTest::newRow("empty title") << ""
                                     << "mindmap"
                                     << "Untitled.mindmap";
    }

    void suggestedName()
    {
        QFETCH(QString, title);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(DocumentNames::suggestedName(title, extension), expected);
    }

    void recentTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The last extension is stripped whatever it is, but a name that only starts with a dot
        // stays whole.
        QTest::newRow("document") << "/a/Plan.mindmap"
                                  << "Plan";
        QTest::newRow("two dots") << "/a/notes.final.json"
                                  << "notes.final";
        QTest::newRow("no extension") << "/a/Trip"
                                      << "Trip";
        QTest::newRow("hidden file") << "/a/.plan"
                                     << ".plan";
    }

    void recentTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(DocumentNames::recentTitle(path), title);
    }
};

// No GUI application is needed, because naming uses no widgets.
QTEST_GUILESS_MAIN(DocumentNamesTest)
#include "tst_DocumentNames.moc"
