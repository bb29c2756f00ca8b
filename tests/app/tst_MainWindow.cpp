/*
 * Checks the assembled main window through WindowHarness. It covers the column layout and widths
 * set by stored switches, entering and leaving presentation mode, the title, and the toolbar's
 * entries, actions and enabled state. It also covers the two-way copy between DocumentState and
 * the editor's map, and the overlays, sheets and error alert that follow WindowState and editor
 * flags. Most tests build a harness from an optional map and settings hash, show the window,
 * change a flag or trigger an action, then compare the widgets with the flag. Toolbar entries are
 * found by their visible text, so the tests depend on those labels exactly.
 */
#include "AppTestSupport.h"
#include "app/AIStatusOverlay.h"
#include "app/CommandPaletteOverlay.h"
#include "app/ErrorAlert.h"
#include "app/ExportProgressOverlay.h"
#include "app/MainToolbar.h"
#include "app/SheetHost.h"
#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>

namespace {

// Returns the first toolbar action whose text equals label exactly, or nullptr when none does.
// Callers use the result directly, so the label must match.
QAction *toolbarAction(MainWindow *window, const QString &label)
{
    for (QAction *action : window->toolbar()->actions())
        if (action->text() == label)
            return action;
    return nullptr;
}

} // namespace

// The real main window: its columns, title, toolbar, overlays, sheets and alert, and the
// document kept equal to the editor's map.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void columns_data()
    {
        // Stored values are QVariants so that an invalid QVariant can stand for a key that was
        // never stored, as distinct from a stored false.
        QTest::addColumn<QVariant>("storedSidebar");
        QTest::addColumn<QVariant>("storedInspector");
        QTest::addColumn<bool>("sidebar");
        QTest::addColumn<bool>("inspector");
        // With nothing stored, both side columns are shown.
        QTest::newRow("nothing stored") << QVariant() << QVariant() << true << true;
        QTest::newRow("sidebar off") << QVariant(false) << QVariant() << false << true;
        QTest::newRow("inspector off") << QVariant() << QVariant(false) << true << false;
        QTest::newRow("both off") << QVariant(false) << QVariant(false) << false << false;
    }

    void columns()
    {
        QFETCH(QVariant, storedSidebar);
        QFETCH(QVariant, storedInspector);
        QFETCH(bool, sidebar);
        QFETCH(bool, inspector);
        QVariantHash stored { { QStringLiteral("onboardingShown"), true } };
        // Only valid variants are inserted, so the "nothing stored" cases leave the keys absent.
        if (storedSidebar.isValid())
            stored.insert(QStringLiteral("showSidebar"), storedSidebar);
        if (storedInspector.isValid())
            stored.insert(QStringLiteral("showInspector"), storedInspector);
        WindowHarness h(MindMap(), stored);
        h->show();
        QCOMPARE(h->sidebarColumn()->isVisible(), sidebar);
        QCOMPARE(h->inspectorColumn()->isVisible(), inspector);
        QVERIFY(h->canvasColumn()->isVisible());
        // The side columns have fixed widths of 260 and 320, and the canvas keeps at least 400
        // between them.
        QCOMPARE(h->sidebarColumn()->width(), 260);
        QCOMPARE(h->inspectorColumn()->width(), 320);
        QVERIFY(h->canvasColumn()->width() >= 400);
        // Left to right: sidebar, canvas, inspector.
        if (sidebar)
            QVERIFY(h->sidebarColumn()->geometry().right() < h->canvasColumn()->geometry().left());
        if (inspector)
            QVERIFY(h->canvasColumn()->geometry().right() < h->inspectorColumn()->geometry().left());
        // The sidebar always starts on the chat tab.
        QCOMPARE(h->windowState()->sidebarTab(), SidebarTab::aiChat);
    }

    // Presenting shows the window full screen with the canvas alone; Escape gives the window
    // back as it was: its state, its columns, the toolbar and the menu bar.
    void presentationShowsTheCanvasAlone_data()
    {
        QTest::addColumn<bool>("sidebar");
        QTest::addColumn<bool>("inspector");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("both columns") << true << true << false;
        QTest::newRow("no sidebar, maximized") << false << true << true;
        QTest::newRow("no inspector") << true << false << false;
    }

    void presentationShowsTheCanvasAlone()
    {
        QFETCH(bool, sidebar);
        QFETCH(bool, inspector);
        QFETCH(bool, maximized);
        const QVariantHash stored { { QStringLiteral("onboardingShown"), true },
            { QStringLiteral("showSidebar"), sidebar }, { QStringLiteral("showInspector"), inspector } };
        WindowHarness h(MindMap(), stored);
        // The window is maximized before it is shown, so the state saved before presenting
        // includes the maximized flag and must come back after Escape.
        if (maximized)
            h->setWindowState(Qt::WindowMaximized);
        QVERIFY(h.showActive());
        // QWidget::windowState is named explicitly because MainWindow's own windowState() returns
        // the WindowState object used elsewhere in these tests.
        const Qt::WindowStates before = h->QWidget::windowState();

        CommandCenter::shared().post(CommandNames::togglePresentation);
        QVERIFY(h.editor().isPresentationMode());
        // testFlag is used because other state flags may be set alongside full screen.
        QVERIFY(h->QWidget::windowState().testFlag(Qt::WindowFullScreen));
        QVERIFY(h->canvasColumn()->isVisible());
        QVERIFY(!h->sidebarColumn()->isVisible());
        QVERIFY(!h->inspectorColumn()->isVisible());
        QVERIFY(!h->toolbar()->isVisible());
        // The menu bar is expected to collapse to a maximum height of 0 rather than be hidden.
        // After Escape, a positive height is checked.
        QCOMPARE(h->menuBar()->maximumHeight(), 0);
        // Focus must sit in the canvas so that the Escape below, sent to the focus widget, reaches
        // it.
        QVERIFY(h->canvasColumn()->isAncestorOf(QApplication::focusWidget()) || h->canvasColumn()->hasFocus());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!h.editor().isPresentationMode());
        // The exact states from before presenting must return, including the maximized flag in the
        // second row.
        QCOMPARE(h->QWidget::windowState(), before);
        QCOMPARE(h->sidebarColumn()->isVisible(), sidebar);
        QCOMPARE(h->inspectorColumn()->isVisible(), inspector);
        QVERIFY(h->toolbar()->isVisible());
        QVERIFY(h->menuBar()->maximumHeight() > 0);
        // The stored switches were never touched.
        QCOMPARE(h->windowState()->showSidebar(), sidebar);
    }

    // The first slide shows at the centre of the full-screen canvas, not where the centre was
    // while the columns still stood beside it.
    void presentationCentresTheFirstSlide_data()
    {
        QTest::addColumn<bool>("sidebar");
        QTest::addColumn<bool>("inspector");
        QTest::newRow("both columns") << true << true;
        QTest::newRow("sidebar only") << true << false;
        QTest::newRow("no columns") << false << false;
    }

    void presentationCentresTheFirstSlide()
    {
        QFETCH(bool, sidebar);
        QFETCH(bool, inspector);
        NamedMap m;
        // Two topics, at (300, 200) and (600, 500), become the first and second slides.
        m.topic("root", 300, 200).topic("child", 600, 500).edge("root", "child");
        const QVariantHash stored { { QStringLiteral("onboardingShown"), true },
            { QStringLiteral("showSidebar"), sidebar }, { QStringLiteral("showInspector"), inspector } };
        WindowHarness h(m.map, stored);
        QVERIFY(h.showActive());
        QWidget *canvas = h->canvasColumn();
        MindMapViewModel &editor = h.editor();
        // Maps a topic's model position into canvas coordinates as position × zoom + offset. For
        // example, at zoom 1 with an offset of (100, 50), the root shows at (400, 250).
        const auto shownAt = [&](const QUuid &id) {
            const Point p = editor.nodeWithID(id)->position;
            return QPointF(p.x * editor.canvasZoom() + editor.canvasOffset().width(),
                p.y * editor.canvasZoom() + editor.canvasOffset().height());
        };
        // A topic counts as centred when it is within 1 pixel of the canvas centre on each axis,
        // which allows for rounding.
        const auto centred = [&](const QUuid &id) {
            const QPointF off = shownAt(id) - QRectF(canvas->rect()).center();
            return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
        };
        QTRY_VERIFY(centred(m["root"])); // the window's own first centring is done

        CommandCenter::shared().post(CommandNames::togglePresentation);
        QVERIFY(editor.isPresentationMode());
        // The first slide is the root.
        QCOMPARE(editor.currentPresentationNodeID(), m["root"]);
        // The canvas alone fills the screen.
        QTRY_COMPARE(h->geometry(), h->screen()->geometry());
        // The geometry and the canvas width both change asynchronously, so each is waited for
        // before the centring check.
        QTRY_COMPARE(canvas->width(), h->width());
        QTRY_VERIFY2(centred(m["root"]),
            qPrintable(QStringLiteral("shown at %1, %2 in a canvas of %3 x %4")
                           .arg(shownAt(m["root"]).x())
                           .arg(shownAt(m["root"]).y())
                           .arg(canvas->width())
                           .arg(canvas->height())));
        // The next slide too.
        editor.presentationNext();
        // The canvas size no longer changes by this point, so the next slide is checked at once
        // without waiting.
        QVERIFY(centred(m["child"]));
    }

    void canvasKeepsItsMinimumWidth()
    {
        WindowHarness h;
        h->show();
        // At a width of 600, the two columns alone take 580 and would leave the canvas only 20
        // pixels, yet the canvas keeps at least 400.
        h->resize(600, 500);
        QVERIFY(h->canvasColumn()->width() >= 400);
    }

    void title()
    {
        WindowHarness h;
        h->show();
        // The default map has one topic. The title is the map title, an em dash and the topic
        // count, with "topics" not made singular.
        QCOMPARE(h->windowTitle(), QString::fromUtf8("Untitled Map — 1 topics"));
        h.editor().addNode(Point(1, 1));
        // Adding a topic marks the map as unsaved with a bullet after the title.
        QCOMPARE(h->windowTitle(), QString::fromUtf8("Untitled Map • — 2 topics"));
        // Recording a save, even with an empty URL, clears the unsaved marker.
        h.editor().recordSave(QUrl(), false);
        QCOMPARE(h->windowTitle(), QString::fromUtf8("Untitled Map — 2 topics"));
    }

    void titleShowsBracketsAsWritten()
    {
        MindMap map;
        // "[*]" is Qt's placeholder for the modified marker in widget titles. The native window's
        // title must keep it as literal text.
        map.title = QStringLiteral("Plan [*] B");
        WindowHarness h(map);
        h->show();
        QCOMPARE(h->windowHandle()->title(), QString::fromUtf8("Plan [*] B — 1 topics"));
    }

    void toolbarEntries()
    {
        // The window is not shown here, because the toolbar's actions exist before showing.
        WindowHarness h;
        QStringList entries;
        for (QAction *action : h->toolbar()->actions()) {
            // Separators are recorded as "|" and actions with empty text as "<spacer>", so the
            // whole layout compares as one list.
            if (action->isSeparator())
                entries << QStringLiteral("|");
            else if (action->text().isEmpty())
                entries << QStringLiteral("<spacer>");
            else
                entries << action->text();
        }
        QCOMPARE(entries,
            (QStringList { "Toggle Sidebar", "AI Generate", "AI Chat", "|", "New Topic", "New Branch", "|", "Delete",
                "<spacer>", "Toggle Inspector" }));
        // Only the start of each tooltip, the label and the opening of the shortcut, is compared.
        QVERIFY(
            toolbarAction(h.window.get(), "Toggle Sidebar")->toolTip().startsWith("Toggle Left Sidebar (Ctrl+Alt+S"));
        QVERIFY(
            toolbarAction(h.window.get(), "Toggle Inspector")->toolTip().startsWith("Toggle Inspector (Ctrl+Shift+I"));
    }

    void toolbarNewTopicStepsAlong_data()
    {
        QTest::addColumn<bool>("presenting");
        QTest::newRow("editing") << false;
        QTest::newRow("presenting") << true;
    }

    void toolbarNewTopicStepsAlong()
    {
        QFETCH(bool, presenting);
        WindowHarness h;
        // The presentation flag is set without showing the window, and New Topic must behave the
        // same in both modes.
        h.editor().setPresentationMode(presenting);
        QAction *newTopic = toolbarAction(h.window.get(), QStringLiteral("New Topic"));
        // Each new topic is placed 40 right and 40 down from the previous one: (400, 300), (440,
        // 340), (480, 380). Index 0 is the default map's own topic.
        for (int i = 0; i < 3; ++i)
            newTopic->trigger();
        const MindMap &map = h.editor().mindMap();
        QCOMPARE(map.nodes.size(), 4);
        QCOMPARE(map.nodes.at(1).position, Point(400, 300));
        QCOMPARE(map.nodes.at(2).position, Point(440, 340));
        QCOMPARE(map.nodes.at(3).position, Point(480, 380));
        // New documents don't reset the offset.
        h.editor().setMindMap(MindMap());
        newTopic->trigger();
        QCOMPARE(h.editor().mindMap().nodes.last().position, Point(520, 420));
    }

    void toolbarButtonsAct()
    {
        WindowHarness h;
        h->show();
        // New Branch puts the editor into edge creation mode.
        toolbarAction(h.window.get(), "New Branch")->trigger();
        QVERIFY(h.editor().isEdgeCreationMode());
        // Both columns start shown by default, so each toggle hides its column.
        toolbarAction(h.window.get(), "Toggle Sidebar")->trigger();
        QVERIFY(!h->sidebarColumn()->isVisible());
        toolbarAction(h.window.get(), "Toggle Inspector")->trigger();
        QVERIFY(!h->inspectorColumn()->isVisible());
        toolbarAction(h.window.get(), "AI Chat")->trigger(); // through "toggleAIChat": opens on chat
        QVERIFY(h->sidebarColumn()->isVisible());
        // AI Generate opens the AI prompt by setting the editor's flag.
        toolbarAction(h.window.get(), "AI Generate")->trigger();
        QVERIFY(h.editor().showAIPrompt());
    }

    void deleteEnabledState_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("a topic") << "topic" << true;
        QTest::newRow("an edge only") << "edge" << true;
        // A selected region alone does not enable Delete, while a topic or an edge does.
        QTest::newRow("a region only") << "region" << false;
    }

    void deleteEnabledState()
    {
        QFETCH(QString, selection);
        QFETCH(bool, enabled);
        NamedMap names;
        // A root and one child joined by a single edge.
        names.topic("root").topic("a").edge("root", "a");
        WindowHarness h(names.map);
        MindMapViewModel &editor = h.editor();
        QAction *remove = toolbarAction(h.window.get(), QStringLiteral("Delete"));
        // Delete is disabled before anything is selected.
        QVERIFY(!remove->isEnabled());
        if (selection == QLatin1String("topic"))
            editor.selectNode(names["a"], false);
        else if (selection == QLatin1String("edge"))
            editor.selectEdge(editor.mindMap().edges.first().id, false);
        else if (selection == QLatin1String("region")) {
            // A region is created and then selected explicitly. It is the only region, so it is
            // the first one.
            editor.createRegion(Point(0, 0));
            editor.setSelectedRegionID(editor.mindMap().regions.first().id);
        }
        QCOMPARE(remove->isEnabled(), enabled);
        // Rows where Delete stays disabled end here.
        if (!enabled)
            return;
        // Deleting the topic "a" removes its edge too, and deleting the edge removes it directly,
        // so either row ends with no edges. The selection goes with the deleted item, so Delete is
        // disabled again.
        remove->trigger();
        QVERIFY(!remove->isEnabled());
        QCOMPARE(editor.mindMap().edges.size(), 0);
    }

    // The document and the editor hold the same map; copying back and forth stops at equal
    // maps, and a change of the dates alone is not copied.
    void documentFollowsTheEditor()
    {
        WindowHarness h;
        // The spies count emissions on each side, to show that the copy in each direction happens
        // exactly once.
        QSignalSpy documentChanges(h.document.get(), &DocumentState::mindMapChanged);
        QSignalSpy editorChanges(&h.editor(), &MindMapViewModel::mindMapChanged);
        // One edit yields exactly one change signal on each side. The copy back stops because the
        // maps are already equal, so it does not bounce.
        h.editor().addNode(Point(1, 1));
        QCOMPARE(h.document->mindMap(), h.editor().mindMap());
        QCOMPARE(documentChanges.size(), 1);
        QCOMPARE(editorChanges.size(), 1);

        MindMap replaced = NamedMap().topic("x").topic("y").map;
        // Replacing the map from the document side copies it into the editor, again with one
        // signal each, making 2 on each spy.
        h.document->setMindMap(replaced);
        QCOMPARE(h.editor().mindMap(), replaced);
        QCOMPARE(editorChanges.size(), 2);
        QCOMPARE(documentChanges.size(), 2);

        // A map that differs only in updatedAt is not copied: the editor emits nothing and keeps
        // its own date.
        MindMap datesOnly = h.editor().mindMap();
        datesOnly.updatedAt = datesOnly.updatedAt.addDays(3);
        h.document->setMindMap(datesOnly);
        QCOMPARE(editorChanges.size(), 2);
        QVERIFY(h.editor().mindMap().updatedAt != datesOnly.updatedAt);
    }

    void onboarding_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        // A stored false counts as a first launch, just like an absent key.
        QTest::newRow("first launch") << QVariant() << true;
        QTest::newRow("seen before") << QVariant(true) << false;
        QTest::newRow("stored false") << QVariant(false) << true;
    }

    void onboarding()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        QVariantHash settings;
        if (stored.isValid())
            settings.insert(QStringLiteral("onboardingShown"), stored);
        WindowHarness h(MindMap(), settings);
        QVERIFY(!h->onboardingSheet()->dialog()); // nothing before the window shows
        h->show();
        // The sheet is created once the window shows, and only when onboarding has not been seen.
        QCOMPARE(bool(h->onboardingSheet()->dialog()), shown);
        if (!shown)
            return;
        QDialog *sheet = h->onboardingSheet()->dialog();
        // The sheet is modal to the window, not to the whole application.
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QVERIFY(!h.settings->contains(QStringLiteral("onboardingShown")) || !stored.toBool());
        sheet->reject(); // closed by the user
        QVERIFY(!h->windowState()->showOnboarding());
        // Closing the sheet stores onboardingShown as true, so the next launch skips it.
        QCOMPARE(h.settings->value(QStringLiteral("onboardingShown")), QVariant(true));
    }

    void smartPasteSheetTakesTheText()
    {
        WindowHarness h;
        h->show();
        // Opening smart paste creates the sheet's dialog. The dialog exists only while the
        // editor's flag is set.
        h.editor().openSmartPaste(QStringLiteral("one\ntwo"));
        QVERIFY(h->smartPasteSheet()->dialog());
        h.editor().setShowSmartPaste(false); // the sheet ends itself through its flag
        QVERIFY(!h->smartPasteSheet()->dialog());
    }

    void commandPalette()
    {
        WindowHarness h;
        h->show();
        CommandPaletteOverlay *overlay = h->paletteOverlay();
        // Opening the palette through the window's flag also makes the editor block canvas
        // scrolling until the palette closes.
        h->windowState()->setShowCommandPalette(true);
        QVERIFY(overlay->isVisible());
        QVERIFY(h.editor().blockCanvasScroll);
        QCOMPARE(overlay->geometry(), h->rect()); // over the whole window
        QPointer<QWidget> palette = overlay->palette();
        QVERIFY(palette && palette->isVisible());
        // The palette sits 80 pixels below the top of the central widget and is centred
        // horizontally on the overlay.
        QCOMPARE(palette->geometry().top(), h->centralWidget()->geometry().top() + 80);
        QCOMPARE(palette->geometry().center().x(), overlay->rect().center().x());

        // A point near the bottom-left corner lies on the backdrop, away from the palette near the
        // top centre.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, overlay->height() - 5)); // the backdrop
        QVERIFY(!h->windowState()->showCommandPalette());
        QVERIFY(!overlay->isVisible());
        QVERIFY(!h.editor().blockCanvasScroll);
        // Flushing deferred deletes lets the QPointer turn null once the closed palette has been
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!palette); // a new palette each time it opens

        h->windowState()->setShowCommandPalette(true);
        QVERIFY(overlay->palette() && overlay->palette()->isVisible());
        h->windowState()->setShowCommandPalette(false); // the palette closes itself
        QVERIFY(!overlay->isVisible());
    }

    void paletteFollowsItsFlagBeforeTheWindowShows()
    {
        WindowHarness h;
        // Opening and closing the palette before the window shows must leave nothing open or
        // blocked once it does show.
        h->windowState()->setShowCommandPalette(true);
        h->windowState()->setShowCommandPalette(false);
        h->show();
        QVERIFY(!h->paletteOverlay()->isVisible());
        QVERIFY(!h.editor().blockCanvasScroll);
    }

    void aiStatus()
    {
        WindowHarness h;
        h->show();
        AIStatusOverlay *status = h->aiStatus();
        QVERIFY(!status->banner()->isVisible());
        QVERIFY(!status->errorLine()->isVisible());
        // The progress text is set first. The banner shows it once the generating flag turns on,
        // 40 pixels below the top of the central widget.
        h.editor().setAIProgress(QStringLiteral("Generating map..."));
        h.editor().setAIIsGenerating(true);
        QVERIFY(status->banner()->isVisible());
        QVERIFY(status->banner()->findChild<QLabel *>()->text() == QStringLiteral("Generating map..."));
        QCOMPARE(status->banner()->geometry().top(), h->centralWidget()->geometry().top() + 40);
        h.editor().setAIIsGenerating(false);
        QVERIFY(!status->banner()->isVisible());

        // Markup in an error is shown literally, because the line uses plain text format.
        h.editor().setAIError(QStringLiteral("<b>Rate limited</b>"));
        QLabel *line = status->errorLine();
        QVERIFY(line->isVisible());
        QCOMPARE(line->textFormat(), Qt::PlainText);
        QCOMPARE(line->text(), QStringLiteral("<b>Rate limited</b>"));
        // Clicking the error line clears the editor's error, which hides the line.
        QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(h.editor().aiError().isNull());
        QVERIFY(!line->isVisible());

        // A service's long message wraps over the map, whole, and stays off the side panels.
        h->resize(1400, 800);
        // A long service message that must be shown in full.
        const QString longError = QStringLiteral(
            "This map was made offline because Claude could not answer: HTTP 400: Your credit balance is too low "
            "to access the Anthropic API. Please go to Plans & Billing to upgrade or purchase credits.");
        h.editor().setAIError(longError);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), longError);
        // In a 1400-wide window, the line is at most 560 wide, wraps its words and is centred on
        // the window. It is also at least as tall as its wrapped text needs, so no part is cut
        // off.
        QVERIFY2(line->width() <= 560, qPrintable(QString::number(line->width())));
        QVERIFY(line->wordWrap());
        QCOMPARE(line->geometry().center().x(), h->rect().center().x());
        QVERIFY(line->height() >= line->heightForWidth(line->width()));
    }

    void errorAlert()
    {
        WindowHarness h;
        h->show();
        // The error box shows the message as plain text, so the markup appears as written.
        h->windowState()->reportError(QStringLiteral("Failed to open document: <i>broken</i>"));
        QMessageBox *box = h->errorAlert()->box();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box->text(), QStringLiteral("Failed to open document: <i>broken</i>"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->buttons().size(), 1);
        // Mnemonic ampersands are stripped so the button text compares as "OK" on any platform.
        QCOMPARE(box->buttons().first()->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
        box->buttons().first()->click();
        // The OK button clears the error flag, and the box is then either gone or hidden.
        QVERIFY(!h->windowState()->showError());
        QVERIFY(!h->errorAlert()->box() || !h->errorAlert()->box()->isVisible());
    }

    void exportCard()
    {
        WindowHarness h;
        h->show();
        ExportProgressOverlay *overlay = h->exportOverlay();
        QVERIFY(!overlay->isVisible());
        // Before any message is set, the card shows its default text.
        QCOMPARE(overlay->text(), QString::fromUtf8("Exporting…"));
        h->windowState()->setExportProgressMessage(QString::fromUtf8("Exporting PNG…"));
        h->windowState()->setExporting(true);
        QVERIFY(overlay->isVisible());
        // Once exporting turns on, the overlay covers the whole window and shows the message set
        // before it.
        QCOMPARE(overlay->geometry(), h->rect());
        QCOMPARE(overlay->text(), QString::fromUtf8("Exporting PNG…"));
        h->windowState()->setExporting(false);
        QVERIFY(!overlay->isVisible());
    }

    void firstFrameIsAnnounced()
    {
        WindowHarness h;
        QSignalSpy frames(h.window.get(), &MainWindow::firstFramePainted);
        QSignalSpy shown(h.window.get(), &MainWindow::firstShown);
        h->show();
        // firstShown is emitted during show() itself. The first painted frame comes later and is
        // waited for for up to 10 seconds.
        QCOMPARE(shown.size(), 1);
        QVERIFY(frames.wait(10000));
        // Hiding, showing and repainting again must not emit either signal a second time.
        h->hide();
        h->show();
        h->update();
        QCoreApplication::processEvents();
        QCOMPARE(frames.size(), 1);
        QCOMPARE(shown.size(), 1);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_MainWindow.moc"
