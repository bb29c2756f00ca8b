/*
 * Drives the AI chat panel and the prompt sheet of a real main window by keys and clicks, with
 * settings that skip onboarding and pick the demo provider. Each test builds its own
 * WindowHarness, shows it active, then checks the editor the window holds: its map, undo stack and
 * dirty flag. The chat test applies a reply and undoes it. The sheet tests open the sheet by
 * setting the editor's showAIPrompt flag, and see the flag clear before the dialog goes.
 */
#include "AppTestSupport.h"

#include "app/SheetHost.h"
#include "app/WindowState.h"
#include "assistant/AIChatView.h"
#include "assistant/AIPromptView.h"
#include "assistant/ChatActionButton.h"
#include "assistant/ChatBubble.h"
#include "assistant/ChatInputField.h"
#include "assistant/ChatMessageList.h"
#include "panels/SidebarView.h"

#include <QDialog>
#include <QLineEdit>

// The chat panel and the prompt sheet inside the real main window, answered by the offline
// generator as a user without keys gets it.
class HostedAIViewsTest : public QObject
{
    Q_OBJECT

    static QVariantHash offline() { return { { "onboardingShown", true }, { "ai_provider", "demo" } }; }

private slots:
    void chatOfflineAndApply()
    {
        NamedMap m;
        m.topic("Root", 400, 300);
        WindowHarness h(m.map, offline());
        QVERIFY(h.showActive());
        auto *sidebar = h->findChild<SidebarView *>();
        QVERIFY(sidebar);
        auto *chat = qobject_cast<AIChatView *>(sidebar->panel());
        QVERIFY(chat);
        chat->inputField()->setFocus();
        QTest::keyClicks(chat->inputField(), QStringLiteral("Expand Marketing"));
        QTest::keyClick(chat->inputField(), Qt::Key_Return);
        // The reply comes asynchronously, so the test waits until the list holds two bubbles, the
        // last of them carrying the apply button.
        QVERIFY(QTest::qWaitFor([&] { return chat->messageList()->bubbles().size() == 2; }));
        ChatBubble *offer = chat->messageList()->bubbles().last();
        QVERIFY(offer->applyButton());
        // Counted before applying, so the check below shows the whole reply lands as a single
        // undoable step.
        const qsizetype steps = h.editor().undoStack().size();
        QTest::mouseClick(offer->applyButton(), Qt::LeftButton);
        QCOMPARE(h.editor().mindMap().title, QStringLiteral("marketing"));
        QCOMPARE(h.editor().mindMap().nodes.size(), 9);
        CHECK_MAP(h.editor());
        QCOMPARE(h.editor().undoStack().size(), steps + 1);
        QVERIFY(h.editor().isDirty());
        // One undo must give back exactly the map the harness began with, its title and lone topic
        // included.
        h.editor().undo();
        QCOMPARE(h.editor().mindMap(), m.map);

        // The conversation outlives the panel: the outline tab and back.
        sidebar->selectTab(SidebarTab::outline);
        sidebar->selectTab(SidebarTab::aiChat);
        // The panel is looked up again, since switching tabs may have rebuilt it and the old
        // pointer may no longer be valid.
        chat = qobject_cast<AIChatView *>(sidebar->panel());
        QVERIFY(chat);
        QCOMPARE(chat->messageList()->bubbles().size(), 2);
    }

    void promptSheetGeneratesAndCloses()
    {
        WindowHarness h(MindMap(), offline());
        QVERIFY(h.showActive());
        h.editor().setShowAIPrompt(true);
        QDialog *dialog = h->aiPromptSheet()->dialog();
        QVERIFY(dialog);
        auto *sheet = dialog->findChild<AIPromptView *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->selectedMode(), QStringLiteral("brainstorm"));
        QVERIFY(sheet->prompt().isEmpty());
        sheet->promptField()->setFocus();
        QTest::keyClicks(sheet->promptField(), QStringLiteral("Weekend trip to Lisbon"));
        QTest::keyClick(sheet->promptField(), Qt::Key_Return);
        // Return submits the prompt. The editor's flag drops first and the dialog object goes only
        // later, so the test waits for each in turn.
        QVERIFY(QTest::qWaitFor([&] { return !h.editor().showAIPrompt(); }));
        QVERIFY(QTest::qWaitFor([&] { return !h->aiPromptSheet()->dialog(); }));
        QVERIFY(h.editor().mindMap().nodes.size() > 1);
        CHECK_MAP(h.editor());
        // The map started empty with nothing to undo, so exactly one step shows the generated map
        // went in as one command.
        QCOMPARE(h.editor().undoStack().size(), 1);
    }

    void escapeClosesTheSheet()
    {
        WindowHarness h(MindMap(), offline());
        QVERIFY(h.showActive());
        h.editor().setShowAIPrompt(true);
        QDialog *dialog = h->aiPromptSheet()->dialog();
        QVERIFY(dialog);
        auto *sheet = dialog->findChild<AIPromptView *>();
        sheet->promptField()->setFocus();
        QTest::keyClick(sheet->promptField(), Qt::Key_Escape);
        // Checked without waiting: Escape clears the flag at once, while the dialog closes later.
        QVERIFY(!h.editor().showAIPrompt());
        QVERIFY(QTest::qWaitFor([&] { return !h->aiPromptSheet()->dialog(); }));
        // Cancelling must leave no undo step behind.
        QVERIFY(h.editor().undoStack().isEmpty());
    }
};

QTEST_MAIN(HostedAIViewsTest)
#include "tst_HostedAIViews.moc"
