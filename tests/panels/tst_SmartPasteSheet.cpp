/*
 * Tests SmartPasteSummary, which counts a pasted text's non-blank lines, notes whether it is
 * indented, chooses the paste modes to offer and shortens a preview. It also tests SmartPasteView,
 * the sheet that shows one row button per offered mode. A click on a row pastes through the editor
 * in that mode and clears the sheet's bound flag; Cancel and Ctrl+Escape clear the flag with no
 * edit.
 */
#include "PanelTestSupport.h"

#include "panels/SheetRowButton.h"
#include "panels/SmartPasteSummary.h"
#include "panels/SmartPasteView.h"

#include <QLabel>
#include <QPushButton>

// The smart-paste sheet: what it makes of a text, and its rows and Cancel.
class SmartPasteSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void summary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("indented");
        QTest::addColumn<QList<int>>("modes");
        // Mode 0 is Single Node, 1 is one node per line and 2 is Nested Outline, matching the
        // sheet's rows. Mode 2 is offered only for indented text with more than one line.
        QTest::newRow("two lines") << "one\ntwo" << 2 << false << QList<int> { 0, 1 };
        QTest::newRow("carriage return and line feed") << "one\r\ntwo" << 2 << false << QList<int> { 0, 1 };
        // The line of two spaces counts as indentation even though it is blank, but with one
        // non-blank line only mode 0 is offered.
        QTest::newRow("one line then blanks") << "one\n\n  \n" << 1 << true << QList<int> { 0 };
        QTest::newRow("blank line of three spaces") << "one\n   \ntwo" << 2 << true << QList<int> { 0, 1, 2 };
        // A leading "- " list marker counts as indentation, as do two or more spaces and a tab.
        QTest::newRow("outer list items") << "- one\n- two" << 2 << true << QList<int> { 0, 1, 2 };
        QTest::newRow("single indented line") << "  one" << 1 << true << QList<int> { 0 };
        QTest::newRow("tab") << "a\n\tb" << 2 << true << QList<int> { 0, 1, 2 };
        QTest::newRow("one space is no indentation") << "a\n b" << 2 << false << QList<int> { 0, 1 };
        // Line separator, paragraph separator, next line and a bare carriage return each end a
        // line, giving five lines.
        QTest::newRow("other newlines") << QStringLiteral("a\u2028b\u2029c\u0085d\re") << 5 << false
                                        << QList<int> { 0, 1 };
        // Empty text has no lines and offers only Single Node.
        QTest::newRow("nothing") << "" << 0 << false << QList<int> { 0 };
    }

    void summary()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(bool, indented);
        QFETCH(QList<int>, modes);
        const SmartPasteSummary s = SmartPasteSummary::of(text);
        QCOMPARE(s.lineCount, lines);
        QCOMPARE(s.hasIndentation, indented);
        QCOMPARE(s.modes, modes);
    }

    void countMatchesTheTopicsMade()
    {
        // The second row promises as many topics as the editor's one-per-line paste makes.
        for (const QString &text :
            { QStringLiteral("a\r\nb\n\n c\u2028d\u00A0\n\u00A0\n"), QStringLiteral("x\fy\vz") }) {
            EditorHarness h(MindMap { MindMap::Blank {} });
            h->smartPaste(text, MindMapViewModel::SmartPasteMode::multipleNodes);
            // The texts mix CR LF, blank lines, a line holding only a no-break space, form feed
            // and vertical tab. The one-per-line paste must create exactly lineCount nodes.
            QCOMPARE(int(h->mindMap().nodes.size()), SmartPasteSummary::of(text).lineCount);
        }
    }

    void preview_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        const QString two00(200, QLatin1Char('a'));
        QTest::newRow("200 characters") << two00 << two00;
        QTest::newRow("201 characters") << two00 + "b" << two00 + "...";
        // Two regional indicators form one flag, so the preview counts it as one character.
        const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7"); // one character, four UTF-16 units
        QString flags;
        for (int i = 0; i < 201; ++i)
            flags += flag;
        // 201 flags keep 200 characters, that is 800 UTF-16 units, and gain "..."; exactly 200
        // characters are returned unchanged.
        QTest::newRow("201 flags") << flags << flags.left(200 * 4) + "...";
        QTest::newRow("short") << "hello"
                               << "hello";
    }

    void preview()
    {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QCOMPARE(SmartPasteSummary::previewOf(text), preview);
    }

    void rowsAndCount()
    {
        EditorHarness h;
        bool shown = true;
        SmartPasteView sheet(*h, Binding<bool>::of(shown), QStringLiteral("one\n  two\nthree"));
        QCOMPARE(sheet.modeRows().size(), 3);
        QCOMPARE(sheet.modeRows().at(0)->title(), QStringLiteral("Single Node"));
        // The text has three non-blank lines and one is indented, so all three rows are offered
        // and the count reads 3.
        QCOMPARE(sheet.modeRows().at(1)->subtitle(), QStringLiteral("One node per line (3 nodes)"));
        QCOMPARE(sheet.modeRows().at(2)->title(), QStringLiteral("Nested Outline"));
        bool counted = false;
        for (QLabel *l : sheet.findChildren<QLabel *>())
            counted = counted || l->text() == QStringLiteral("3 lines detected");
        QVERIFY(counted);
    }

    void modeRowPastesThenCloses()
    {
        NamedMap m;
        m.topic("Root");
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["Root"] });
        h->setShowSmartPaste(true);
        // This binding reads and writes the editor's own showSmartPaste flag, so closing the sheet
        // shows up on the harness.
        Binding<bool> presented { [&] { return h->showSmartPaste(); }, [&](bool b) { h->setShowSmartPaste(b); } };
        SmartPasteView sheet(*h, presented, QStringLiteral("one\ntwo"));
        sheet.show();
        QTest::mouseClick(sheet.modeRows().at(1), Qt::LeftButton, {}, QPoint(3, 3));
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().nodes.size(), 3);
        // Row 1 pastes "one" and "two" as two children of the selected Root, as one undoable step,
        // and then closes the sheet.
        QCOMPARE(h->treeInfo().children.value(m["Root"]).size(), 2); // under the selected topic
        QCOMPARE(h->undoStack().size(), 1);
        QVERIFY(!h->showSmartPaste());
    }

    void cancelChangesNothing()
    {
        NamedMap m;
        m.topic("Root");
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["Root"] });
        bool shown = true;
        SmartPasteView sheet(*h, Binding<bool>::of(shown), QStringLiteral("one\ntwo"));
        sheet.show();
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        const MindMap before = h->mindMap();
        QTest::keyClick(&sheet, Qt::Key_Escape); // plain Escape is not the shortcut
        QVERIFY(shown);
        // Ctrl+Escape is the cancel shortcut, and it clears the bound flag.
        QTest::keyClick(&sheet, Qt::Key_Escape, Qt::ControlModifier);
        QVERIFY(!shown);
        // The flag is reset so that the Cancel button's own effect can be checked.
        shown = true;
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        QVERIFY(!shown);
        // Neither way of cancelling changes the map or the selection, or adds an undo entry.
        QCOMPARE(h->mindMap(), before);
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["Root"] });
        QVERIFY(h->undoStack().isEmpty());
    }

    void blankTextOffersOneRowThatAddsNothing()
    {
        EditorHarness h;
        bool shown = true;
        SmartPasteView sheet(*h, Binding<bool>::of(shown), QStringLiteral(" \n\t\n"));
        // Spaces and a tab alone make zero lines, so only the Single Node row is offered.
        QCOMPARE(sheet.modeRows().size(), 1);
        const MindMap before = h->mindMap();
        // Clicking it still closes the sheet but adds no topic and records no undo step.
        sheet.modeRows().first()->click();
        QVERIFY(!shown);
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty());
    }
};

QTEST_MAIN(SmartPasteSheetTest)
#include "tst_SmartPasteSheet.moc"
