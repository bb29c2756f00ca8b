/*
 * Exercises the editor's search on a four-topic map whose only notes sit on the last topic. Each
 * test sets a query and runs performSearch, then reads the hit ids, the current index, the
 * selection and the canvas offset. Stepping moves through the hits in topic order and wraps at
 * both ends. Searching never adds an undo step, and matching follows the default QLocale.
 */
#include "EditorTestSupport.h"

// Searching titles and notes, stepping through the hits, closing the search.
class SearchTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Declared before h so that it is built first: h's initializer hands m to build.
        NamedMap m;
        EditorHarness h;
        Fixture()
            : h(build(m))
        {
        }
        static MindMap build(NamedMap &m)
        {
            m.topic("Budget", 100, 100).topic("Planning", 200, 100).topic("Other", 300, 100);
            m.topic("Ideas", 400, 100);
            // Index 3 is Ideas. Its title holds neither plan nor b, so any hit on it comes from
            // these notes.
            Node &ideas = m.map.nodes.mutableAt(3);
            ideas.notes = "see PLAN B";
            return m.map;
        }
    };

private slots:
    void hitsInTopicOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("title and notes, any case") << "plan" << QStringList { "Planning", "Ideas" };
        // Budget matches through its title and Ideas through PLAN B in its notes.
        QTest::newRow("notes only") << "B" << QStringList { "Budget", "Ideas" };
        // The trailing space is kept: plan followed by a space fits PLAN B but not Planning.
        QTest::newRow("untrimmed query") << "plan " << QStringList { "Ideas" };
        QTest::newRow("no hit") << "zebra" << QStringList {};
    }
    void hitsInTopicOrder()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, hits);
        Fixture f;
        f.h->toggleSearch();
        f.h->setSearchQuery(query);
        f.h->performSearch();
        QStringList found;
        for (const QUuid &id : f.h->searchResultIDs())
            found << topicOf(*f.h, id).title;
        QCOMPARE(found, hits);
        // The index is 0 even with no hit; with hits, the first one is selected.
        QCOMPARE(f.h->searchResultIndex(), 0);
        if (!hits.isEmpty())
            QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { f.m[hits.first()] });
        QVERIFY(f.h->undoStack().isEmpty());
    }

    // Containment follows the user's locale: full case mapping and canonically equal forms.
    void localeAwareContainment_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("hit");
        QTest::newRow("sharp s") << "de_DE" << QString::fromUtf8("Straße") << "STRASSE" << true;
        QTest::newRow("decomposed title, composed query")
            << "fr_FR" << QString::fromUtf8("Cafe\u0301 noir") << QString::fromUtf8("CAFÉ") << true;
        QTest::newRow("accents still count") << "fr_FR" << QString::fromUtf8("Café") << "cafe" << false;
        QTest::newRow("Greek sigma forms") << "el_GR" << QString::fromUtf8("ΟΔΟΣ") << QString::fromUtf8("οδος") << true;
        QTest::newRow("Turkish dotted i") << "tr_TR"
                                          << "istanbul" << QString::fromUtf8("İSTANBUL") << true;
        QTest::newRow("Turkish: I is not the capital of i") << "tr_TR"
                                                            << "istanbul"
                                                            << "ISTANBUL" << false;
        QTest::newRow("English: I is the capital of i") << "en_US"
                                                        << "istanbul"
                                                        << "ISTANBUL" << true;
    }
    void localeAwareContainment()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QString, query);
        QFETCH(bool, hit);
        // Restored before the QCOMPARE below, which returns at once on failure and would otherwise
        // leave this locale in place for the next row.
        const QLocale saved;
        QLocale::setDefault(QLocale(locale));
        NamedMap m;
        m.topic(title);
        EditorHarness h(m.map);
        h->setSearchQuery(query);
        h->performSearch();
        QLocale::setDefault(saved);
        QCOMPARE(h->searchResultIDs(), hit ? QList<QUuid> { m[title] } : QList<QUuid> {});
    }

    void stepsWrapAndCentre()
    {
        Fixture f;
        f.h->setSearchQuery("plan");
        f.h->performSearch();
        // A hit is centred at (400, 300): Planning at (200, 100) gives an offset of (200, 200).
        QCOMPARE(f.h->canvasOffset(), QSizeF(400 - 200, 300 - 100));
        f.h->nextSearchResult();
        QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { f.m["Ideas"] });
        // Ideas at (400, 100) gives an offset of (0, 200).
        QCOMPARE(f.h->canvasOffset(), QSizeF(400 - 400, 300 - 100));
        // Past the last of the two hits the index wraps to 0; stepping back from 0 wraps to 1.
        f.h->nextSearchResult();
        QCOMPARE(f.h->searchResultIndex(), 0);
        QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { f.m["Planning"] });
        f.h->previousSearchResult();
        QCOMPARE(f.h->searchResultIndex(), 1);
    }

    void emptyQueryKeepsSelection()
    {
        Fixture f;
        f.h->setSearchQuery("plan");
        f.h->performSearch();
        // An empty query empties the hits but keeps what the earlier search selected.
        f.h->setSearchQuery("");
        f.h->performSearch();
        QVERIFY(f.h->searchResultIDs().isEmpty());
        QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { f.m["Planning"] });
        f.h->nextSearchResult(); // nothing to step through
        QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { f.m["Planning"] });
    }

    void closingClears()
    {
        Fixture f;
        f.h->toggleSearch();
        QVERIFY(f.h->isSearching());
        f.h->setSearchQuery("plan");
        f.h->performSearch();
        f.h->nextSearchResult();
        // Closing resets the query, the hits and the index, so reopening starts empty.
        f.h->toggleSearch();
        QVERIFY(!f.h->isSearching());
        QVERIFY(f.h->searchQuery().isEmpty());
        QVERIFY(f.h->searchResultIDs().isEmpty());
        QCOMPARE(f.h->searchResultIndex(), 0);
        f.h->toggleSearch();
        QVERIFY(f.h->searchQuery().isEmpty());
    }

    void deletedHitIsSelectedWithoutMoving()
    {
        Fixture f;
        f.h->setSearchQuery("plan");
        f.h->performSearch();
        f.h->setSelectedNodeIDs(OrderedIdSet { f.m["Ideas"] });
        f.h->deleteSelection();
        const QSizeF offset = f.h->canvasOffset();
        // Stepping from Planning reaches the deleted Ideas: its id is selected and the canvas
        // offset stays as it was.
        f.h->nextSearchResult();
        QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { f.m["Ideas"] });
        QCOMPARE(f.h->canvasOffset(), offset);
    }
};

// Runs the tests under a non-GUI Qt application. The .moc include supplies the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(SearchTest)
#include "tst_Search.moc"
