/*
 * Drives the chat panel through real key presses, clicks and palette changes while a scripted back
 * end answers each request by hand, so every reply, cancellation and late answer lands exactly
 * when the test chooses. Most tests build a Panel, whose settings and keys are written before the
 * AIChatView is made, then wait in ready() until the view knows whether both keys are stored.
 * Delayed view work goes to a RecordingScheduler and runs only when a test calls runPending().
 * Checks read the editor's messages, loading flag, settings and key reads next to the widgets, so
 * the model and what is drawn are compared together.
 */
#include "AIViewsTestSupport.h"
#include "ai/AIService.h"
#include "assistant/AIChatView.h"
#include "assistant/AISymbolView.h"
#include "assistant/ChatActionButton.h"
#include "assistant/ChatAppliedTag.h"
#include "assistant/ChatBubble.h"
#include "assistant/ChatEmptyState.h"
#include "assistant/ChatHeader.h"
#include "assistant/ChatInputField.h"
#include "assistant/ChatMessageList.h"
#include "assistant/ChatProviderButton.h"
#include "assistant/ChatSendButton.h"
#include "assistant/ChatText.h"
#include "assistant/ChatThinkingRow.h"
#include "assistant/ChatWarningBanner.h"
#include "assistant/StarterChip.h"
#include "widgets/PanelStyle.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

// The chat panel on real widgets, with a back end the test answers by hand.
class AIChatViewTest : public QObject
{
    Q_OBJECT

    // A shown panel over its own editor.
    struct Panel
    {
        // Declared first so it is destroyed last: members go in reverse order, so the view, built
        // over this editor and capturing this Panel, is torn down before the recorder and the
        // editor.
        AIViewHarness h;
        RecordingScheduler later;
        // Counts calls of the settings callback handed to the view; settingsButtonOpensTheSettings
        // expects exactly one per click.
        int settingsOpened = 0;
        std::unique_ptr<AIChatView> view;

        // Settings and keys go in before the view exists, so each test row's starting state is in
        // place before the panel is first shown.
        explicit Panel(const QVariantHash &settings = {}, const QHash<QString, QString> &keys = {})
        {
            for (auto it = settings.cbegin(); it != settings.cend(); ++it)
                h.settings->setValue(it.key(), it.value());
            for (auto it = keys.cbegin(); it != keys.cend(); ++it)
                h.keys.set(it.key(), it.value());
            // The settings callback captures this, so the Panel must stay where it is for as long
            // as the view lives.
            view = std::make_unique<AIChatView>(
                *h, [this] { ++settingsOpened; }, later.scheduler());
            // A width of 260 is the sidebar width that headerFitsTheSidebar and
            // chipsFlowWithinThePanel measure against.
            view->resize(260, 640);
            view->show();
        }
        // The key answers are optionals and test true once they hold any value, so a stored "no
        // key" answer also counts as ready; only an unanswered one keeps waiting.
        bool ready()
        {
            return QTest::qWaitForWindowExposed(view.get())
                && QTest::qWaitFor([this] { return view->keys().claude && view->keys().openAI; });
        }

        ChatInputField *input() const { return view->inputField(); }
        ChatMessageList *list() const { return view->messageList(); }
        const QList<ChatBubble *> &bubbles() const { return list()->bubbles(); }
        // Gives the field focus first, as a user typing into it would have.
        void type(const QString &text) const
        {
            input()->setFocus();
            QTest::keyClicks(input(), text);
        }
        void pressReturn() const { QTest::keyClick(input(), Qt::Key_Return); }
        // Waits for at least n calls, so extra calls still pass; waitForBubbles, by contrast,
        // needs exactly n bubbles.
        bool waitForCalls(qsizetype n)
        {
            return QTest::qWaitFor([&] { return h.provider->callCount() >= n; });
        }
        bool waitForBubbles(qsizetype n)
        {
            return QTest::qWaitFor([&] { return bubbles().size() == n; });
        }
    };

    // A reply shaped as a map proposal: a title and two children, which the panel shows as "Here's
    // Trip with: Flights, Hotels" with an apply button.
    static QString proposal()
    {
        return QStringLiteral("{\"title\":\"Trip\",\"children\":[{\"title\":\"Flights\"},{\"title\":\"Hotels\"}]}");
    }

    // Returns the first of the box's buttons whose text matches exactly, or nullptr when none
    // does.
    static QAbstractButton *buttonWithText(QMessageBox *box, const QString &text)
    {
        for (QAbstractButton *b : box->buttons())
            if (b->text() == text)
                return b;
        return nullptr;
    }

private slots:
    // Secondary texts are a shade of the palette's text colour, and follow a switch between a
    // light and a dark appearance.
    void secondaryTextsFollowThePalette()
    {
        // The palette is set on the host and inherited by its children, so one setPalette reaches
        // the labels of both views.
        QWidget host;
        QPalette light = host.palette();
        light.setColor(QPalette::WindowText, Qt::black);
        host.setPalette(light);
        // Both views are children of host and are deleted with it.
        const QList<QWidget *> views { new ChatEmptyState(&host), new ChatThinkingRow(&host) };
        const auto firstLabelColor = [](const QWidget *view) {
            return view->findChildren<QLabel *>().first()->palette().color(QPalette::WindowText);
        };
        for (const QWidget *view : views)
            QCOMPARE(firstLabelColor(view), PanelStyle::secondary(light));
        QPalette dark = light; // a switch of appearance changes the background with the text
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Window, Qt::black);
        // Setting the palette a second time checks that the labels are recoloured on a change, not
        // only when they are built.
        host.setPalette(dark);
        for (const QWidget *view : views)
            QCOMPARE(firstLabelColor(view), PanelStyle::secondary(dark));
    }

    void sendingWithReturn()
    {
        Panel p;
        QVERIFY(p.ready());
        // Worked case: two leading spaces and a trailing newline are trimmed, so the stored
        // content is "What is missing?".
        p.input()->setText(QStringLiteral("  What is missing?\n"));
        QVERIFY(p.view->sendButton()->isEnabled());
        // Purple marks a sendable field; blankInputIsNeverSent checks grey for a blank one.
        QCOMPARE(p.view->sendButton()->symbolColor(), PanelStyle::systemPurple());
        p.pressReturn();
        QCOMPARE(p.h->chatMessages().size(), 1);
        QCOMPARE(p.h->chatMessages().first().content, QStringLiteral("What is missing?"));
        QVERIFY(p.input()->text().isEmpty());
        QVERIFY(p.h->chatIsLoading());
        // One bubble, the question; the reply's bubble comes only after the answer.
        QCOMPARE(p.bubbles().size(), 1);
        QVERIFY(p.list()->thinkingRow()->isVisible());
        QVERIFY(!p.view->sendButton()->isEnabled());
        // The list scrolls to the thinking row, the last row.
        QVERIFY(QTest::qWaitFor([&] { return p.list()->lastScrollTarget() == QStringLiteral("loading"); }));

        // While the request runs, Return and the button leave new text in the field.
        p.type(QStringLiteral("more"));
        // While loading, neither Return nor the button sends: the text stays in the field and no
        // second message is added.
        p.pressReturn();
        QTest::mouseClick(p.view->sendButton(), Qt::LeftButton);
        QCOMPARE(p.input()->text(), QStringLiteral("more"));
        QCOMPARE(p.h->chatMessages().size(), 1);

        QVERIFY(p.waitForCalls(1));
        // The reply carries markup on purpose, to check how it is drawn.
        p.h.provider->answerChat(0, QStringLiteral("Add <b>risks</b> &amp; a <a href=\"x\">timeline</a>."));
        QVERIFY(p.waitForBubbles(2));
        const ChatBubble *reply = p.bubbles().last();
        // The plain text equals the raw string, so the markup is shown literally rather than
        // rendered as bold text or a link.
        QCOMPARE(
            reply->textView()->toPlainText(), QStringLiteral("Add <b>risks</b> &amp; a <a href=\"x\">timeline</a>."));
        // A plain reply is not a proposal, so it gets no apply button.
        QVERIFY(!reply->applyButton());
        QVERIFY(!p.list()->thinkingRow()->isVisible());
        QVERIFY(p.view->sendButton()->isEnabled()); // "more" can go now
        // Once answered, the scroll target moves from the thinking row to the reply's message id.
        QVERIFY(
            QTest::qWaitFor([&] { return p.list()->lastScrollTarget() == p.h->chatMessages().last().id.toString(); }));
    }

    // Empty text, spaces alone, and a mix of line breaks and tabs all count as blank.
    void blankInputIsNeverSent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "    ";
        QTest::newRow("line breaks and tabs") << " \n\t\n ";
    }
    void blankInputIsNeverSent()
    {
        QFETCH(QString, text);
        Panel p;
        QVERIFY(p.ready());
        p.input()->setText(text);
        QVERIFY(!p.view->sendButton()->isEnabled());
        QCOMPARE(p.view->sendButton()->symbolColor(), PanelStyle::grey());
        p.pressReturn();
        // Calling send() directly is refused as well, and neither path clears the field, so the
        // blank text stays as it was.
        p.view->send();
        QVERIFY(p.h->chatMessages().isEmpty());
        QCOMPARE(p.input()->text(), text);
    }

    void shiftReturnStartsANewLine()
    {
        Panel p;
        QVERIFY(p.ready());
        p.type(QStringLiteral("one"));
        // Shift+Return inserts a line break instead of sending.
        QTest::keyClick(p.input(), Qt::Key_Return, Qt::ShiftModifier);
        p.type(QStringLiteral("two"));
        QCOMPARE(p.input()->text(), QStringLiteral("one\ntwo"));
        QVERIFY(p.h->chatMessages().isEmpty());
        QCOMPARE(p.input()->shownLines(), 2);
        // Six more line breaks bring the text to eight lines, and the field stops growing at
        // ChatInputField::maxLines.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(p.input(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(p.input()->shownLines(), ChatInputField::maxLines);
    }

    void stopCancelsTheRequest()
    {
        Panel p;
        QVERIFY(p.ready());
        p.type(QStringLiteral("hello"));
        p.pressReturn();
        QVERIFY(p.waitForCalls(1));
        // The stop button lives on the thinking row, which shows only while a request runs.
        QToolButton *stop = p.list()->thinkingRow()->stopButton();
        QCOMPARE(stop->toolTip(), QStringLiteral("Cancel request"));
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(!p.h->chatIsLoading());
        QVERIFY(!p.list()->thinkingRow()->isVisible());
        // Stopping flags the cancel token of the provider's first call.
        QVERIFY(p.h.provider->call(0).cancel.isCancelled());
        // An answer arriving after the stop is not shown; the second bubble reads "Cancelled."
        // instead of "late".
        p.h.provider->answerChat(0, QStringLiteral("late"));
        QVERIFY(p.waitForBubbles(2));
        QCOMPARE(p.bubbles().last()->textView()->toPlainText(), QStringLiteral("Cancelled."));
    }

    void clearAsksFirst()
    {
        Panel p;
        QVERIFY(p.ready());
        QToolButton *clear = p.view->header()->clearButton();
        // With no messages there is nothing to clear, so the button starts disabled.
        QVERIFY(!clear->isEnabled());
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear chat"));
        p.type(QStringLiteral("hello"));
        p.pressReturn();
        QVERIFY(clear->isEnabled());

        QTest::mouseClick(clear, Qt::LeftButton);
        // clearConfirmation() gives the open box, or null once it has closed, which is why the
        // tests poll for it to vanish.
        QMessageBox *box = p.view->clearConfirmation();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Clear Chat"));
        QCOMPARE(box->informativeText(), QStringLiteral("This will delete all chat messages."));
        QCOMPARE(box->buttons().size(), 2);
        QAbstractButton *clearButton = buttonWithText(box, QStringLiteral("Clear"));
        QAbstractButton *cancelButton = buttonWithText(box, QStringLiteral("Cancel"));
        QVERIFY(clearButton && cancelButton);
        QCOMPARE(box->buttonRole(clearButton), QMessageBox::DestructiveRole);
        QCOMPARE(box->buttonRole(cancelButton), QMessageBox::RejectRole);
        QTest::mouseClick(cancelButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !p.view->clearConfirmation(); }));
        // Cancel keeps the one message.
        QCOMPARE(p.h->chatMessages().size(), 1);

        QTest::mouseClick(clear, Qt::LeftButton);
        box = p.view->clearConfirmation();
        QVERIFY(box);
        QTest::mouseClick(buttonWithText(box, QStringLiteral("Clear")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !p.view->clearConfirmation(); }));
        QVERIFY(p.h->chatMessages().isEmpty());
        QVERIFY(p.list()->emptyState()->isVisible());
        QVERIFY(!p.list()->thinkingRow()->isVisible()); // not with no messages, though a request runs
        QVERIFY(!clear->isEnabled());

        // A chip pressed while that request still runs only fills the field.
        QTest::mouseClick(p.list()->emptyState()->chip(QStringLiteral("Summary")), Qt::LeftButton);
        // The "Summary" chip stands for "Summarize the main topics"; while loading it fills the
        // field but sends nothing.
        QCOMPARE(p.input()->text(), QStringLiteral("Summarize the main topics"));
        QVERIFY(p.h->chatMessages().isEmpty());

        // Its answer still arrives.
        QVERIFY(p.waitForCalls(1));
        // The request made before the clear is still call 0, and its answer becomes the only
        // bubble after the clear.
        p.h.provider->answerChat(0, QStringLiteral("answer"));
        QVERIFY(p.waitForBubbles(1));
        QVERIFY(!p.list()->emptyState()->isVisible());
    }

    void starterChipsSendAtOnce()
    {
        Panel p;
        QVERIFY(p.ready());
        ChatEmptyState *empty = p.list()->emptyState();
        QVERIFY(empty->isVisible());
        // Sixteen chips in all, across the groups.
        QCOMPARE(empty->chips().size(), 16);
        StarterChip *summary = empty->chip(QStringLiteral("Summary"));
        QVERIFY(summary);
        QTest::mouseClick(summary, Qt::LeftButton);
        QCOMPARE(p.h->chatMessages().size(), 1);
        QCOMPARE(p.h->chatMessages().first().content, QStringLiteral("Summarize the main topics"));
        // A chip sends straight away, so the field stays empty.
        QVERIFY(p.input()->text().isEmpty());
        QVERIFY(!empty->isVisible());
    }

    // The chips of a group wrap into rows within the panel's width.
    void chipsFlowWithinThePanel()
    {
        Panel p;
        QVERIFY(p.ready());
        const QList<StarterChip *> &chips = p.list()->emptyState()->chips();
        // QRect::right() is left + width - 1, so a chip fits when its right edge is below the
        // viewport width.
        const int right = p.list()->viewport()->width();
        int rows = 0;
        // Starting at -1 makes the first chip count as row 1; each change of top between
        // consecutive chips counts one more row.
        int lastTop = -1;
        for (StarterChip *chip : chips) {
            // Chips sit inside nested widgets, so their corner is mapped into viewport coordinates
            // before comparing.
            const QRect r(chip->mapTo(p.list()->viewport(), QPoint(0, 0)), chip->size());
            QVERIFY2(r.left() >= 0 && r.right() < right, qPrintable(chip->text()));
            if (r.top() != lastTop)
                ++rows;
            lastTop = r.top();
        }
        QVERIFY(rows > 5); // more rows than groups: some group wrapped
    }

    void applyToMapOpensTheMap()
    {
        NamedMap before;
        before.topic("Old");
        Panel p;
        // The map is set before ready(), so applying later replaces a map that has content.
        p.h->setMindMap(before.map);
        QVERIFY(p.ready());
        p.type(QStringLiteral("plan a trip"));
        p.pressReturn();
        QVERIFY(p.waitForCalls(1));
        p.h.provider->answerChat(0, proposal());
        QVERIFY(p.waitForBubbles(2));
        ChatBubble *offer = p.bubbles().last();
        QVERIFY(offer->applyButton());
        // A proposal is shown as a short summary of its title and children, not as the raw JSON.
        QCOMPARE(offer->textView()->toPlainText(), QStringLiteral("Here's Trip with: Flights, Hotels"));
        QTest::mouseClick(offer->applyButton(), Qt::LeftButton);
        QCOMPARE(p.h->mindMap().title, QStringLiteral("Trip"));
        QVERIFY(p.h->undoStack().isEmpty()); // a new document
        // The applied state is stored on the message itself, not only shown by the widget.
        QVERIFY(p.h->chatMessages().last().actionApplied);
        // The applied tag may appear only after a later update, so it is polled for.
        QVERIFY(QTest::qWaitFor([&] { return p.bubbles().last()->appliedTag() != nullptr; }));
        QVERIFY(!p.bubbles().last()->applyButton());
        QCOMPARE(p.bubbles().first(), p.list()->bubbles().first()); // the question's bubble stays
    }

    void providerStates_data()
    {
        QTest::addColumn<QVariant>("provider");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("claudeKey");
        QTest::addColumn<QString>("banner"); // "" for none
        QTest::addColumn<bool>("triangle");
        QTest::addColumn<QString>("menuLabel"); // "" when the menu is hidden
        // The two banner texts a row can expect.
        const QString older = QStringLiteral("On-device model unavailable \u2014 using Offline mode");
        const QString noKey = QStringLiteral("API key missing \u2014 using Offline mode");
        QTest::newRow("absent: offline, no warning") << QVariant() << false << ""
                                                     << "" << false << "";
        QTest::newRow("absent, with the menu") << QVariant() << true << ""
                                               << "" << false << "Smart (Offline)";
        // Apple gives the "unavailable" banner; with the menu hidden, the header also shows a
        // triangle.
        QTest::newRow("apple") << QVariant("apple") << false << "" << older << true << "";
        // With the menu shown, the warning moves into the button's tooltip and an orange tint, and
        // the triangle is hidden.
        QTest::newRow("apple, with the menu") << QVariant("apple") << true << "" << older << false << "Apple (Offline)";
        QTest::newRow("claude without a key") << QVariant("claude") << false << "" << noKey << true << "";
        QTest::newRow("claude with a key, menu") << QVariant("claude") << true << "sk-1"
                                                 << "" << false << "Claude";
        QTest::newRow("demo") << QVariant("demo") << false << ""
                              << "" << false << "";
        QTest::newRow("demo with the menu") << QVariant("demo") << true << ""
                                            << "" << false << "Smart (Offline)";
        // An unrecognised provider value behaves like an absent one: no banner, no triangle.
        QTest::newRow("another value") << QVariant("gpt") << false << ""
                                       << "" << false << "";
    }
    void providerStates()
    {
        QFETCH(QVariant, provider);
        QFETCH(bool, picker);
        QFETCH(QString, claudeKey);
        QFETCH(QString, banner);
        QFETCH(bool, triangle);
        QFETCH(QString, menuLabel);
        QVariantHash settings;
        // The absent rows leave the setting unset rather than storing an invalid value.
        if (provider.isValid())
            settings.insert(QStringLiteral("ai_provider"), provider);
        if (picker)
            settings.insert(QStringLiteral("show_provider_picker"), true);
        QHash<QString, QString> keys;
        // An empty key column stores no key, so Claude counts as keyless.
        if (!claudeKey.isEmpty())
            keys.insert(QStringLiteral("ai_claude_key"), claudeKey);
        Panel p(settings, keys);
        QVERIFY(p.ready());
        QCOMPARE(p.view->warningBanner()->isVisible(), !banner.isEmpty());
        if (!banner.isEmpty()) {
            QCOMPARE(p.view->warningBanner()->text(), banner);
            QCOMPARE(p.view->warningBanner()->settingsButton()->text(), QStringLiteral("Settings"));
        }
        ChatHeader *header = p.view->header();
        QCOMPARE(header->warningIcon()->isVisible(), triangle);
        if (triangle)
            QCOMPARE(header->warningIcon()->toolTip(), banner);
        QCOMPARE(header->providerButton()->isVisible(), !menuLabel.isEmpty());
        if (!menuLabel.isEmpty()) {
            QCOMPARE(header->providerButton()->label(), menuLabel);
            // The button's tooltip is the warning when there is one, and "Switch AI provider"
            // otherwise.
            QCOMPARE(
                header->providerButton()->toolTip(), banner.isEmpty() ? QStringLiteral("Switch AI provider") : banner);
            QCOMPARE(header->providerButton()->tint(),
                banner.isEmpty() ? PanelStyle::secondary(header->palette()) : PanelStyle::systemOrange());
        }
    }

    // In the sidebar's width the header's items sit side by side, each at least as wide as it
    // needs to be drawn whole: the menu's label gives way (shortened) before its chevron or
    // triangle is cut, and nothing overlaps the Clear button.
    void headerFitsTheSidebar_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("label");
        QTest::newRow("openai, no key") << "openai"
                                        << "OpenAI (Offline)";
        QTest::newRow("claude, no key") << "claude"
                                        << "Claude (Offline)";
        QTest::newRow("apple") << "apple"
                               << "Apple (Offline)";
        QTest::newRow("demo") << "demo"
                              << "Smart (Offline)";
    }
    void headerFitsTheSidebar()
    {
        QFETCH(QString, provider);
        QFETCH(QString, label);
        // The picker is turned on so that the provider button, whose label varies with the
        // provider, is laid out.
        Panel p({ { QStringLiteral("show_provider_picker"), true }, { QStringLiteral("ai_provider"), provider } });
        QVERIFY(p.ready());
        ChatHeader *header = p.view->header();
        QCOMPARE(header->providerButton()->label(), label);
        // Activating the layout makes the geometry current before it is read.
        header->layout()->activate();
        QList<QRect> boxes;
        // Only the header's direct children, and only visible ones, are measured.
        for (QWidget *item : header->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!item->isVisible())
                continue;
            const QRect box = item->geometry();
            QVERIFY2(header->rect().contains(box), qPrintable(item->metaObject()->className()));
            // No item narrower than its minimum size hint, so the label is the part that shortens
            // while the chevron and triangle stay whole.
            QVERIFY2(box.width() >= item->minimumSizeHint().width(), qPrintable(item->metaObject()->className()));
            // Each box is checked against every earlier box, so every pair is tested once.
            for (const QRect &other : boxes)
                QVERIFY(!other.intersects(box));
            boxes.append(box);
        }
    }

    void choosingFromTheMenu()
    {
        Panel p({ { QStringLiteral("show_provider_picker"), true }, { QStringLiteral("ai_provider"), "demo" } });
        // Drops the scripted provider, so the back end comes from the settings and keys, and the
        // offline one answers.
        p.h.useRealBackEnds();
        QVERIFY(p.ready());
        QMenu *menu = p.view->header()->providerMenu();
        QStringList texts;
        QList<bool> enabled;
        // Separators go into texts as "|" but not into enabled, so five texts pair with four
        // enabled flags.
        for (QAction *a : menu->actions()) {
            if (a->isSeparator()) {
                texts.append(QStringLiteral("|"));
                continue;
            }
            texts.append(a->text());
            enabled.append(a->isEnabled());
        }
        QCOMPARE(texts,
            (QStringList { "Apple (On-Device) \u2014 unavailable", "Claude \u2014 no API key",
                "OpenAI \u2014 no API key", "|", "Smart (Offline)" }));
        // Only Apple is disabled; the keyless Claude and OpenAI entries can still be chosen.
        QCOMPARE(enabled, (QList<bool> { false, true, true, true }));
        QVERIFY(!p.view->warningBanner()->isVisible());

        const QList<QAction *> actions = menu->actions();
        // Index 2 is OpenAI, since the separator sits at index 3.
        menu->actions().at(2)->trigger(); // OpenAI without a key
        QCOMPARE(menu->actions(), actions); // the chosen item lives on
        // The choice is stored as the lowercase id "openai".
        QCOMPARE(p.h.settings->value(QStringLiteral("ai_provider")).toString(), QStringLiteral("openai"));
        QCOMPARE(p.h.keys.reads, 0); // choosing reads no key; the next request does
        // Choosing a keyless provider shows the "API key missing" banner at once.
        QVERIFY(p.view->warningBanner()->isVisible());
        QCOMPARE(p.view->warningBanner()->text(), QStringLiteral("API key missing \u2014 using Offline mode"));
        QCOMPARE(p.view->header()->providerButton()->label(), QStringLiteral("OpenAI (Offline)"));

        // The offline generator answers.
        p.type(QStringLiteral("help"));
        p.pressReturn();
        QVERIFY(p.waitForBubbles(2));
        QVERIFY(p.bubbles().last()->textView()->toPlainText().startsWith(QStringLiteral("I can help you offline")));
        // The service fell back to the offline provider for the keyless choice.
        QCOMPARE(p.h->aiService()->provider()->name(), QStringLiteral("Smart (Offline)"));
    }

    void aSettingChangedElsewhereShowsAtOnce()
    {
        Panel p({ { QStringLiteral("ai_provider"), "claude" } });
        QVERIFY(p.ready());
        QVERIFY(p.view->warningBanner()->isVisible());
        // Writes through the panel's own store are reflected at once, with no waiting.
        p.h.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("demo"));
        QVERIFY(!p.view->warningBanner()->isVisible());
        p.h.settings->setValue(QStringLiteral("show_provider_picker"), true);
        QVERIFY(p.view->header()->providerButton()->isVisible());
        QCOMPARE(p.view->header()->providerButton()->label(), QStringLiteral("Smart (Offline)"));
        // Another store's writes are not this panel's.
        SettingsStore other(p.h.dir.filePath(QStringLiteral("other.ini")));
        other.setValue(QStringLiteral("ai_provider"), QStringLiteral("claude"));
        QCOMPARE(p.view->header()->providerButton()->label(), QStringLiteral("Smart (Offline)"));
    }

    // The panel asks only whether the keys are stored, never reads them (which could make a
    // locked keyring ask for its password); it asks again when shown.
    void storedKeysAreAskedAgainWhenShown()
    {
        Panel p({ { QStringLiteral("ai_provider"), "claude" } });
        QVERIFY(p.ready());
        QVERIFY(p.view->warningBanner()->isVisible());
        // The key is stored after the panel has already asked about it.
        p.h.keys.set(QStringLiteral("ai_claude_key"), QStringLiteral("sk-new"));
        // Letting pending events run shows that storing a key does not update a panel that stays
        // shown.
        QTest::qWait(0);
        QVERIFY(p.view->warningBanner()->isVisible()); // not asked while the panel stays
        p.view->hide();
        // Hiding and showing makes the panel ask again whether the keys are stored.
        p.view->show();
        QVERIFY(QTest::qWaitFor([&] { return !p.view->warningBanner()->isVisible(); }));
        QCOMPARE(p.view->keys().claude, std::optional<bool>(true));
        // No reads at all: only whether each key is stored was asked.
        QCOMPARE(p.h.keys.reads, 0);
    }

    void settingsButtonOpensTheSettings()
    {
        Panel p;
        QVERIFY(p.ready());
        // The click reaches the settings callback passed to the view's constructor.
        QTest::mouseClick(p.view->warningBanner()->settingsButton(), Qt::LeftButton);
        QCOMPARE(p.settingsOpened, 1);
    }

    // Showing the chat asks for nothing; when the user opens it, the field takes the keys 0.1 s later.
    void inputTakesTheFocusWhenTheChatIsOpened()
    {
        Panel p;
        QVERIFY(p.ready());
        // The 100 ms delay marks the focus work; the first show does not schedule it.
        QVERIFY(!p.later.delays().contains(100)); // its window opened
        QWidget window;
        window.resize(300, 700);
        // Put inside a window and hidden, so showing and activating that window does not show the
        // view.
        p.view->setParent(&window);
        p.view->hide();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(!p.later.delays().contains(100));
        p.view->show();
        QVERIFY(!p.later.delays().contains(100));
        // Only this explicit call, standing for the user opening the chat, schedules the focus.
        p.view->focusInputSoon(); // the user opened the chat
        QVERIFY(p.later.delays().contains(100));
        QVERIFY(!p.input()->hasFocus());
        // runPending() runs each recorded work whose context still exists; the focus moves only
        // then, not at the call.
        p.later.runPending();
        QVERIFY(p.input()->hasFocus());
        // window, declared after p, is destroyed first and would delete its child view, which p's
        // unique_ptr also owns; unparenting avoids a second deletion.
        p.view->setParent(nullptr);
    }

    // The conversation belongs to the editor: a new panel shows it, with no scrolling.
    void aNewPanelShowsTheConversation()
    {
        Panel p;
        QVERIFY(p.ready());
        // Round i waits for i + 1 calls and 2 × (i + 1) bubbles; after round 11 that is 12 calls
        // and 24 bubbles.
        for (int i = 0; i < 12; ++i) {
            p.type(QStringLiteral("question %1").arg(i));
            p.pressReturn();
            QVERIFY(p.waitForCalls(i + 1));
            p.h.provider->answerChat(
                i, QStringLiteral("A longer answer that takes a few lines in the bubble, number %1.").arg(i));
            QVERIFY(p.waitForBubbles(2 * (i + 1)));
        }
        QScrollBar *bar = p.list()->verticalScrollBar();
        // The content is taller than the viewport, so the scroll bar has room to move.
        QVERIFY(bar->maximum() > 0);
        QVERIFY(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }));

        // A second view over the same editor, with no settings callback, sharing the same
        // recorder.
        AIChatView second(*p.h, {}, p.later.scheduler());
        second.resize(260, 640);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.messageList()->bubbles().size(), 24);
        // An empty target means the new panel did not scroll to any row.
        QCOMPARE(second.messageList()->lastScrollTarget(), QString());
    }
};

// QTEST_MAIN provides the QApplication that real widgets need.
QTEST_MAIN(AIChatViewTest)
#include "tst_AIChatView.moc"
