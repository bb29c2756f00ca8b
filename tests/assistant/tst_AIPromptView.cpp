/*
 * Tests the AI prompt sheet on real widgets through a Sheet fixture. The fixture builds a harness,
 * a scripted offline provider, a recording scheduler and a presented flag that is bound into the
 * view. Each test opens the sheet and drives it by mouse and keys, waits for provider calls and
 * answers or fails them by index, then waits for generation to end. Scheduled delays never fire on
 * their own: tests run them by hand to step the focus and poll timers, then read the flag to see
 * whether the sheet closed.
 */
#include "AIViewsTestSupport.h"
#include "ai/AITreeConverter.h"
#include "assistant/AIPromptModes.h"
#include "assistant/AIPromptView.h"
#include "assistant/PromptExampleButton.h"
#include "assistant/PromptGenerateButton.h"
#include "assistant/PromptModeButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// Lets MindMap::Layout be a QTest data column and be read back with QFETCH in
// generateSendsTheModesRequest.
Q_DECLARE_METATYPE(MindMap::Layout)

// The AI prompt sheet on real widgets: what it sends, when it closes, and its keys.
class AIPromptViewTest : public QObject
{
    Q_OBJECT

    struct Sheet
    {
        AIViewHarness h;
        // Handed to the harness at construction; aFailureKeepsTheSheetWithItsError expects a call
        // to reach it after the main provider fails.
        std::shared_ptr<ScriptedProvider> offline = std::make_shared<ScriptedProvider>(QStringLiteral("Offline"));
        // Holds the view's delayed calls instead of timing them: delays() lists what is pending
        // and runPending() runs it and returns the delays it ran, so tests step the timers one at
        // a time.
        RecordingScheduler later;
        // Starts true and is bound into the view, which clears it when the sheet closes; tests
        // read it as whether the sheet is still shown.
        bool presented = true;
        std::unique_ptr<AIPromptView> view;

        Sheet()
        {
            // The source captures this, so a Sheet must stay where it was built for as long as the
            // harness may call it.
            h->setOfflineAIProviderSource([this] { return offline; });
            // Matches the Size(1000, 700) given to AITreeConverter in
            // generateSendsTheModesRequest, so the expected node positions come out the same.
            h->lastKnownCanvasSize = QSizeF(1000, 700);
            h->setShowAIPrompt(true);
        }
        bool open()
        {
            // The view is built only here, not in the constructor, so a test can set harness state
            // first, as anEarlierErrorShowsWhenOpened does with its error.
            view = std::make_unique<AIPromptView>(*h, Binding<bool>::of(presented), later.scheduler());
            view->show();
            return QTest::qWaitForWindowExposed(view.get());
        }
        QLineEdit *field() const { return view->promptField(); }
        // Searches the view's mode buttons by id and returns nullptr when no button has that id.
        PromptModeButton *mode(const QString &id) const
        {
            for (PromptModeButton *b : view->modeButtons())
                if (b->modeId() == id)
                    return b;
            return nullptr;
        }
        // Uses >= so it also passes if extra calls arrived; tests that care then compare the exact
        // count.
        bool waitForCalls(const std::shared_ptr<ScriptedProvider> &provider, qsizetype n)
        {
            return QTest::qWaitFor([&] { return provider->callCount() >= n; });
        }
        bool settle()
        {
            return QTest::qWaitFor([this] { return !h->aiIsGenerating(); });
        }
    };

    // Root with children A (holding a1), B and C, used both as the provider's answer and as input
    // for the expected layout.
    static AITreeNode tree()
    {
        return AITreeNode::withChildren(QStringLiteral("Root"),
            { AITreeNode::withChildren(QStringLiteral("A"), { AITreeNode::leaf(QStringLiteral("a1")) }),
                AITreeNode::leaf(QStringLiteral("B")), AITreeNode::leaf(QStringLiteral("C")) });
    }

private slots:
    // Each row gives a mode id, the typed prompt, how generation is triggered, the exact request
    // text and the layout expected. Brainstorm sends the prompt as typed, while other modes prefix
    // it. In the keyword row "vertical" in the prompt picks the vertical tree over the plan mode's
    // own layout. The last row shows that a prompt of only spaces still counts as text.
    void generateSendsTheModesRequest_data()
    {
        using L = MindMap::Layout;
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<MindMap::Layout>("layout");
        QTest::newRow("brainstorm by Return") << "brainstorm"
                                              << "Birthday themes"
                                              << "return"
                                              << "Birthday themes" << L::radial;
        QTest::newRow("compare by the button") << "compare"
                                               << "React vs Vue"
                                               << "button"
                                               << "Create a comparison map: React vs Vue" << L::leftRightTree;
        QTest::newRow("swot by Ctrl+Return") << "swot"
                                             << "Launching a podcast"
                                             << "ctrl+return"
                                             << "Create a SWOT analysis for: Launching a podcast" << L::orgChart;
        QTest::newRow("a keyword beats the mode") << "plan"
                                                  << "Kitchen, vertical"
                                                  << "return"
                                                  << "Create a project plan for: Kitchen, vertical" << L::verticalTree;
        QTest::newRow("spaces are a prompt") << "brainstorm"
                                             << "   "
                                             << "return"
                                             << "   " << L::radial;
    }
    void generateSendsTheModesRequest()
    {
        QFETCH(QString, mode);
        QFETCH(QString, prompt);
        QFETCH(QString, how);
        QFETCH(QString, sent);
        QFETCH(MindMap::Layout, layout);
        Sheet s;
        QVERIFY(s.open());
        QTest::mouseClick(s.mode(mode), Qt::LeftButton);
        QCOMPARE(s.view->selectedMode(), mode);
        s.field()->setFocus();
        QTest::keyClicks(s.field(), prompt);
        QVERIFY(s.view->generateButton()->isEnabled());
        if (how == QLatin1String("return"))
            QTest::keyClick(s.field(), Qt::Key_Return);
        else if (how == QLatin1String("ctrl+return"))
            QTest::keyClick(s.field(), Qt::Key_Return, Qt::ControlModifier);
        else
            QTest::mouseClick(s.view->generateButton(), Qt::LeftButton);
        QVERIFY(s.waitForCalls(s.h.provider, 1));
        QCOMPARE(s.h.provider->callCount(), 1);
        // The whole request, not just its text, must equal a plain generate-map request with the
        // expected prompt.
        QCOMPARE(s.h.provider->call(0).request, AIRequest::generateMap(sent));
        s.h.provider->answer(0, tree());
        QVERIFY(s.settle());
        // The map is laid out in the layout the sheet chose.
        const MindMap expected
            = AITreeConverter { Size(1000, 700), layout, std::nullopt, s.h.settings.get() }.convert(tree());
        // Compares the node count first, so the loop below never indexes past the harness map's
        // nodes.
        QCOMPARE(s.h->mindMap().nodes.size(), expected.nodes.size());
        for (qsizetype i = 0; i < expected.nodes.size(); ++i)
            QCOMPARE(s.h->mindMap().nodes[i].position, expected.nodes[i].position);
    }

    // With an empty field the button is disabled, and neither key nor a direct generate() call
    // sends anything.
    void emptyPromptSendsNothing()
    {
        Sheet s;
        QVERIFY(s.open());
        QVERIFY(!s.view->generateButton()->isEnabled());
        s.field()->setFocus();
        QTest::keyClick(s.field(), Qt::Key_Return);
        QTest::keyClick(s.field(), Qt::Key_Return, Qt::ControlModifier);
        s.view->generate();
        // Lets queued events run before the checks, so a late request would be counted.
        QTest::qWait(0);
        QCOMPARE(s.h.provider->callCount(), 0);
        // No first poll was scheduled, which shows generation never started.
        QVERIFY(!s.later.delays().contains(AIPromptView::firstPollMs));
        QVERIFY(s.presented);
    }

    void modesChangePlaceholderAndExamples()
    {
        Sheet s;
        QVERIFY(s.open());
        QCOMPARE(s.view->selectedMode(), QStringLiteral("brainstorm"));
        QVERIFY(s.mode("brainstorm")->isSelected());
        QCOMPARE(s.field()->placeholderText(), QStringLiteral("e.g. Creative marketing ideas for a coffee shop"));
        QVERIFY(s.view->examplesSection()->isVisible());
        QStringList labels;
        for (PromptModeButton *b : s.view->modeButtons())
            labels.append(b->text());
        QCOMPARE(labels, (QStringList { "Brainstorm", "Project Plan", "Compare", "Study Guide", "SWOT Analysis" }));

        // Picking a mode deselects the other one and swaps in that mode's placeholder and
        // examples.
        QTest::mouseClick(s.mode("study"), Qt::LeftButton);
        QVERIFY(s.mode("study")->isSelected() && !s.mode("brainstorm")->isSelected());
        QCOMPARE(s.field()->placeholderText(), QStringLiteral("e.g. Machine learning fundamentals"));
        QStringList examples;
        for (PromptExampleButton *b : s.view->exampleButtons())
            examples.append(b->text());
        QCOMPARE(examples, AIPromptModes::examples("study"));

        // The prompt stays when the mode changes; the examples leave once there is one.
        QTest::keyClicks(s.field(), QStringLiteral("Cells"));
        // Typing hides the examples; the checks below show they stay hidden across a mode change
        // and return once the field is empty.
        QVERIFY(!s.view->examplesSection()->isVisible());
        QTest::mouseClick(s.mode("plan"), Qt::LeftButton);
        QCOMPARE(s.view->prompt(), QStringLiteral("Cells"));
        QVERIFY(!s.view->examplesSection()->isVisible());
        s.field()->clear();
        QVERIFY(s.view->examplesSection()->isVisible());
    }

    void exampleFillsAndGenerates()
    {
        Sheet s;
        QVERIFY(s.open());
        QTest::mouseClick(s.mode("compare"), Qt::LeftButton);
        // The third example of the compare mode; clicking it both fills the prompt and sends the
        // request with no further key or click.
        PromptExampleButton *rent = s.view->exampleButtons().at(2);
        QCOMPARE(rent->text(), QStringLiteral("Rent vs Buy a home"));
        QTest::mouseClick(rent, Qt::LeftButton);
        QCOMPARE(s.view->prompt(), QStringLiteral("Rent vs Buy a home"));
        QVERIFY(!s.view->examplesSection()->isVisible());
        QVERIFY(s.waitForCalls(s.h.provider, 1));
        QCOMPARE(s.h.provider->call(0).request,
            AIRequest::generateMap(QStringLiteral("Create a comparison map: Rent vs Buy a home")));
    }

    void closesOnceTheMapIsIn()
    {
        Sheet s;
        QVERIFY(s.open());
        // Opening schedules only the focus delay, which is run here so the poll delays below can
        // be checked alone.
        QCOMPARE(s.later.runPending(), QList<int> { AIPromptView::focusDelayMs });
        s.view->setPrompt(QStringLiteral("Trip"));
        s.view->generate();
        // Starting generation schedules exactly one delay, the first poll.
        QCOMPARE(s.later.delays(), QList<int> { AIPromptView::firstPollMs });
        QVERIFY(s.h->aiIsGenerating());
        QVERIFY(s.view->progressRow()->isVisible());
        QCOMPARE(s.view->progressLabel()->text(), QStringLiteral("Generating map..."));
        QVERIFY(!s.view->generateButton()->isEnabled());
        // While it runs: no second request, from Return or an example.
        QTest::keyClick(s.field(), Qt::Key_Return);
        QVERIFY(s.waitForCalls(s.h.provider, 1));
        QCOMPARE(s.h.provider->callCount(), 1);
        // The first check finds it running and looks again later.
        QCOMPARE(s.later.runPending(), QList<int> { AIPromptView::firstPollMs });
        QCOMPARE(s.later.delays(), QList<int> { AIPromptView::pollMs });
        QVERIFY(s.presented);
        s.h.provider->answer(0, tree());
        QVERIFY(s.settle());
        QVERIFY(!s.view->progressRow()->isVisible());
        // Once the map is in, the next poll clears the presented flag and schedules nothing more.
        QCOMPARE(s.later.runPending(), QList<int> { AIPromptView::pollMs });
        QVERIFY(!s.presented);
        QVERIFY(s.later.delays().isEmpty());
    }

    void aFailureKeepsTheSheetWithItsError()
    {
        Sheet s;
        QVERIFY(s.open());
        s.view->setPrompt(QStringLiteral("Trip"));
        s.view->generate();
        QVERIFY(s.waitForCalls(s.h.provider, 1));
        // The main provider fails first and the offline one then gets the call; the error shown is
        // the offline provider's.
        s.h.provider->fail(0, AIProviderError::authenticationFailed());
        QVERIFY(s.waitForCalls(s.offline, 1));
        s.offline->fail(0, AIProviderError::invalidResponse(QStringLiteral("<b>not</b> a tree")));
        QVERIFY(s.settle());
        s.later.runPending();
        QVERIFY(s.presented);
        QLabel *error = s.view->errorLine();
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Could not parse AI response: <b>not</b> a tree"));
        // Plain text, so the markup in the reply shows as written instead of being rendered.
        QCOMPARE(error->textFormat(), Qt::PlainText);
        QVERIFY(error->textInteractionFlags() & Qt::TextSelectableByMouse);
        // A new attempt clears the line.
        QVERIFY(s.view->generateButton()->isEnabled());
        QTest::mouseClick(s.view->generateButton(), Qt::LeftButton);
        // Clicking generate again hides the old error at once.
        QVERIFY(!error->isVisible());
    }

    void anEarlierErrorShowsWhenOpened()
    {
        Sheet s;
        // An error already in the harness shows as soon as the sheet opens, with no progress row.
        s.h->setAIError(QStringLiteral("Rate limited \u2014 try again shortly"));
        QVERIFY(s.open());
        QVERIFY(s.view->errorLine()->isVisible());
        QCOMPARE(s.view->errorLine()->text(), QStringLiteral("Rate limited \u2014 try again shortly"));
        QVERIFY(!s.view->progressRow()->isVisible());
    }

    void aClosedSheetStillEndsItsFlag()
    {
        Sheet s;
        QVERIFY(s.open());
        s.view->setPrompt(QStringLiteral("Trip"));
        s.view->generate();
        // The view is destroyed mid-generation; the poll it left with the scheduler still clears
        // the flag once the map is in.
        s.view.reset(); // closed while the map is made
        QVERIFY(s.waitForCalls(s.h.provider, 1));
        s.h.provider->answer(0, tree());
        QVERIFY(s.settle());
        s.later.runPending();
        QVERIFY(!s.presented);
    }

    // Four ways to dismiss; dismissing.
    void dismissing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Ctrl+Escape") << "ctrl+escape";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close button") << "close";
    }
    // Each way closes the sheet with half-typed text in the field and sends no request.
    void dismissing()
    {
        QFETCH(QString, how);
        Sheet s;
        QVERIFY(s.open());
        s.field()->setFocus();
        QTest::keyClicks(s.field(), QStringLiteral("half typed"));
        if (how == QLatin1String("escape"))
            QTest::keyClick(s.field(), Qt::Key_Escape);
        else if (how == QLatin1String("ctrl+escape"))
            QTest::keyClick(s.field(), Qt::Key_Escape, Qt::ControlModifier);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(s.view->cancelButton(), Qt::LeftButton);
        else
            QTest::mouseClick(s.view->closeButton(), Qt::LeftButton);
        QVERIFY(!s.presented);
        QCOMPARE(s.h.provider->callCount(), 0);
    }

    void fieldTakesTheFocusAfterShowing()
    {
        Sheet s;
        QVERIFY(s.open());
        s.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.view.get()));
        // Focus is not set at show time but after focusDelayMs, which must be pending once the
        // window is active.
        QVERIFY(s.later.delays().contains(AIPromptView::focusDelayMs));
        s.later.runPending();
        QVERIFY(s.field()->hasFocus());
        // The sheet keeps the fixed width AIPromptView::sheetWidth.
        QCOMPARE(s.view->width(), AIPromptView::sheetWidth);
    }
};

// QTEST_MAIN builds a full application, which the widget tests need.
QTEST_MAIN(AIPromptViewTest)
#include "tst_AIPromptView.moc"
