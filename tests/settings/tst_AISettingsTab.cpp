#include "ai/InMemoryKeyStore.h"
#include "settings/AISettingsTab.h"
#include "settings/ApiKeyField.h"
#include "settings/OldKeyNotice.h"
#include "settings/SettingsWindow.h"
#include "settings/UnavailableKeyStore.h"

#include "KeyStoreAnswers.h"
#include "SettingsTestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The AI tab on real widgets: the provider picker and what each choice shows, the key fields
// writing every change through the key store and never to the settings file, "Remove Key",
// and a failing store's error shown under its field.
class AISettingsTabTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHarness> h;
    std::unique_ptr<SettingsWindow> window;

    void open(const QString &provider = QString())
    {
        if (!provider.isNull())
            h->settings->setValue("ai_provider", provider);
        window = std::make_unique<SettingsWindow>(h->services());
        window->tabs()->setCurrentWidget(window->aiTab());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    AISettingsTab *tab() const { return window->aiTab(); }
    ApiKeyField *claude() const { return tab()->claudeKey(); }
    ApiKeyField *openAI() const { return tab()->openAIKey(); }
    QComboBox *picker() const { return tab()->findChild<QComboBox *>("ai_provider"); }
    bool shown(QWidget *w) const { return w && w->isVisibleTo(window.get()); }
    QWidget *note() const { return tab()->findChild<QWidget *>("onDeviceNote"); }
    QGroupBox *keysSection() const { return tab()->section("API Keys"); }
    // The user clicks the key field to change the key.
    static void clickToChange(ApiKeyField *key) { QTest::mouseClick(key->field(), Qt::LeftButton); }

    // Neither the key nor any four characters of it in a row are in the settings file.
    void verifyNotInSettingsFile(const QString &key)
    {
        const QByteArray file = h->fileBytes();
        for (qsizetype i = 0; i + 4 <= key.size(); ++i)
            QVERIFY2(!file.contains(key.mid(i, 4).toUtf8()), file.constData());
        for (const QString &k : h->storedKeys())
            QVERIFY2(!k.contains("key", Qt::CaseInsensitive), qPrintable(k));
    }

private slots:
    void init()
    {
        h = std::make_unique<SettingsHarness>();
        QVERIFY(h->dir.isValid());
    }

    void cleanup()
    {
        window.reset();
        h.reset();
    }

    void whatEachProviderShows_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("onDeviceNote");
        QTest::addColumn<bool>("claudeKey");
        QTest::addColumn<bool>("openAIKey");
        QTest::newRow("apple") << "apple" << true << false << false;
        QTest::newRow("no setting counts as offline") << QString() << false << false << false;
        QTest::newRow("claude") << "claude" << false << true << false;
        QTest::newRow("openai") << "openai" << false << false << true;
        QTest::newRow("demo") << "demo" << false << false << false;
        QTest::newRow("unknown") << "gemini" << false << false << false;
    }

    void whatEachProviderShows()
    {
        QFETCH(QString, provider);
        QFETCH(bool, onDeviceNote);
        QFETCH(bool, claudeKey);
        QFETCH(bool, openAIKey);
        open(provider);
        QCOMPARE(shown(note()), onDeviceNote);
        QCOMPARE(shown(keysSection()), claudeKey || openAIKey);
        QCOMPARE(shown(claude()), claudeKey);
        QCOMPARE(shown(openAI()), openAIKey);
        QVERIFY(shown(tab()->section("AI Features")));
    }

    // No desktop here has the on-device model: without a setting the offline generator is the
    // choice shown, and the on-device one stays in the list.
    void noSettingShowsTheOfflineChoice()
    {
        open();
        QCOMPARE(picker()->currentText(), QStringLiteral("Smart (Offline)"));
        QVERIFY(picker()->findText(QStringLiteral("Apple (On-Device)")) >= 0);
    }

    void onDeviceNoteForASystemWithoutTheModel()
    {
        open("apple");
        QStringList texts;
        for (QLabel *label : note()->findChildren<QLabel *>())
            texts << label->text();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.first(), QStringLiteral("On-device model unavailable \u2014 using Offline mode"));
        QVERIFY(texts.last().startsWith("On this system, Corvanta falls back to Smart (Offline) \u2014"));
        QVERIFY(note()->findChildren<QLabel *>().last()->wordWrap());
    }

    void choosingAProviderShowsItsKeyAtOnce()
    {
        open("apple");
        QVERIFY(chooseOption(picker(), "Claude (Anthropic)"));
        QCOMPARE(h->settings->value("ai_provider").toString(), QStringLiteral("claude"));
        QVERIFY(shown(claude()));
        QVERIFY(!shown(note()));
        QVERIFY(chooseOption(picker(), "Smart (Offline)"));
        QVERIFY(!shown(keysSection()));
        QCOMPARE(h->keys.saves + h->keys.removals, 0); // switching saves nothing
    }

    void typingStoresEveryChange()
    {
        open("claude");
        QLineEdit *field = claude()->field();
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(field->text().isEmpty());
        QVERIFY(!shown(claude()->removeButton()));

        QTest::keyClicks(field, "s");
        QCOMPARE(h->keys.keys.value("ai_claude_key"), QStringLiteral("s"));
        QVERIFY(shown(claude()->removeButton()));
        QTest::keyClicks(field, "k-ant-123");
        QCOMPARE(h->keys.keys.value("ai_claude_key"), QStringLiteral("sk-ant-123"));
        QCOMPARE(h->keys.saves, 10); // one per keystroke
        verifyNotInSettingsFile("sk-ant-123");

        // Selecting everything and deleting it removes the stored key.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!h->keys.keys.contains("ai_claude_key"));
        QVERIFY(!shown(claude()->removeButton()));
    }

    // While the keyring asks the user (a write it has not answered), typing raises no other
    // write; the latest text is written once it answers. After the user dismissed its prompt,
    // typing writes nothing and the field says why, until Return asks again.
    void oneWriteWhileTheKeyringAsks_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("the user unlocks the keyring") << true;
        QTest::newRow("the user dismisses the prompt") << false;
    }

    void oneWriteWhileTheKeyringAsks()
    {
        QFETCH(bool, unlocked);
        open("claude");
        MemoryKeyStore &keys = h->keys;
        keys.holding = true;
        QLineEdit *field = claude()->field();
        QTest::keyClicks(field, "sk-ant-123");
        QCOMPARE(field->text(), QStringLiteral("sk-ant-123"));
        QCOMPARE(keys.writes(), 1);
        QCOMPARE(keys.held.size(), 1);
        QCOMPARE(keys.held.first().key, QStringLiteral("s"));
        QVERIFY(!claude()->removeButton()->isEnabled()); // until the keyring has answered

        keys.answer(unlocked);
        if (unlocked) {
            // The latest text, once.
            QCOMPARE(keys.writes(), 2);
            QCOMPARE(keys.held.first().key, QStringLiteral("sk-ant-123"));
            QTest::keyClicks(field, "4");
            keys.answer(true);
            QCOMPARE(keys.writes(), 3);
            QCOMPARE(keys.held.first().key, QStringLiteral("sk-ant-1234"));
            keys.answer(true);
            QCOMPARE(keys.writes(), 3);
            QVERIFY(keys.held.isEmpty());
            QCOMPARE(keys.keys.value("ai_claude_key"), QStringLiteral("sk-ant-1234"));
            QVERIFY(claude()->error().isEmpty());
        } else {
            // The store's reason, and how to ask again.
            const QString told = QStringLiteral("The keyring prompt was dismissed. Press Return to try again.");
            QCOMPARE(claude()->error(), told);
            QVERIFY(keys.keys.isEmpty());
            QTest::keyClicks(field, "456");
            QCOMPARE(keys.writes(), 1);
            QCOMPARE(claude()->error(), told);
            // Return asks once more, with the text as it is now.
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(keys.writes(), 2);
            QCOMPARE(keys.held.first().key, QStringLiteral("sk-ant-123456"));
            QVERIFY(claude()->error().isEmpty()); // while the keyring asks again
            keys.answer(true);
            QCOMPARE(keys.keys.value("ai_claude_key"), QStringLiteral("sk-ant-123456"));
            QVERIFY(claude()->error().isEmpty());
        }
        QVERIFY(claude()->removeButton()->isEnabled());
        verifyNotInSettingsFile("sk-ant-123");
    }

    void keysAreStoredExactlyAsTyped()
    {
        open("openai");
        QTest::keyClicks(openAI()->field(), "  sk-proj 42 ");
        QCOMPARE(h->keys.keys.value("ai_openai_key"), QStringLiteral("  sk-proj 42 "));
    }

    void pastedKeyIsStored()
    {
        open("openai");
        QGuiApplication::clipboard()->setText("sk-pasted-key");
        QTest::keyClick(openAI()->field(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h->keys.keys.value("ai_openai_key"), QStringLiteral("sk-pasted-key"));
        verifyNotInSettingsFile("sk-pasted-key");
    }

    void removeKeyLeavesTheOtherKey()
    {
        h->keys.keys.insert("ai_claude_key", "sk-claude");
        h->keys.keys.insert("ai_openai_key", "sk-openai");
        open("claude");
        // Removed without being read.
        QCOMPARE(claude()->field()->placeholderText(), ApiKeyField::storedText());
        QVERIFY(shown(claude()->removeButton()));
        QCOMPARE(claude()->removeButton()->text(), QStringLiteral("Remove Key"));
        claude()->removeButton()->click();
        QCOMPARE(h->keys.reads, 0);
        QVERIFY(claude()->field()->text().isEmpty());
        QCOMPARE(claude()->field()->placeholderText(), ApiKeyField::emptyText());
        QVERIFY(!h->keys.keys.contains("ai_claude_key"));
        QCOMPARE(h->keys.keys.value("ai_openai_key"), QStringLiteral("sk-openai"));
        QVERIFY(!shown(claude()->removeButton()));
        QVERIFY(claude()->error().isEmpty());
    }

    void bothTextsSurviveAProviderSwitch()
    {
        open("claude");
        QTest::keyClicks(claude()->field(), "claude-text");
        QVERIFY(chooseOption(picker(), "OpenAI"));
        QTest::keyClicks(openAI()->field(), "openai-text");
        QVERIFY(chooseOption(picker(), "Claude (Anthropic)"));
        QCOMPARE(claude()->field()->text(), QStringLiteral("claude-text"));
        QCOMPARE(openAI()->field()->text(), QStringLiteral("openai-text"));
    }

    void failingStoreShowsItsError()
    {
        h->keys.keys.insert("ai_claude_key", "sk-old");
        open("claude");
        QLabel *error = claude()->findChild<QLabel *>("ai_claude_keyError");
        QVERIFY(!shown(error));

        h->keys.failing = true;
        clickToChange(claude());
        QTest::keyClick(claude()->field(), Qt::Key_End);
        QTest::keyClicks(claude()->field(), "x");
        QVERIFY(shown(error));
        QCOMPARE(error->text(), QStringLiteral("The keyring is locked. Press Return to try again."));
        QCOMPARE(error->textFormat(), Qt::PlainText);
        QCOMPARE(h->keys.keys.value("ai_claude_key"), QStringLiteral("sk-old"));

        // A removal that fails keeps the key in the field, as it is still stored; Return would
        // not remove it, so the reason stands alone.
        claude()->removeButton()->click();
        QCOMPARE(claude()->field()->text(), QStringLiteral("sk-oldx"));
        QCOMPARE(error->text(), QStringLiteral("The keyring is locked."));
        QCOMPARE(h->keys.keys.value("ai_claude_key"), QStringLiteral("sk-old"));

        // The next change that works clears the error.
        h->keys.failing = false;
        QTest::keyClick(claude()->field(), Qt::Key_Backspace);
        QVERIFY(!shown(error));
        QCOMPARE(h->keys.keys.value("ai_claude_key"), QStringLiteral("sk-old"));
        verifyNotInSettingsFile("sk-oldx");
    }

    // With no keyring to be had (every save and removal fails), a key typed in was never
    // stored: "Remove Key" still takes it out of the field, and the failure is shown.
    void removeKeyOfAKeyThatWasNeverStored()
    {
        h->keys.failing = true;
        open("claude");
        QTest::keyClicks(claude()->field(), "sk-typed");
        QCOMPARE(claude()->error(), QStringLiteral("The keyring is locked. Press Return to try again."));
        QVERIFY(shown(claude()->removeButton()));

        claude()->removeButton()->click();

        QVERIFY(claude()->field()->text().isEmpty());
        QVERIFY(!shown(claude()->removeButton()));
        QCOMPARE(claude()->error(), QStringLiteral("The keyring is locked."));
        QVERIFY(h->keys.keys.isEmpty());
        verifyNotInSettingsFile("sk-typed");
    }

    void keyUnfitForAHeaderIsRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("error");
        const QString oneLine = QStringLiteral("The API key must be on one line.");
        const QString control = QStringLiteral("The API key must not hold control characters.");
        QTest::newRow("line feed") << "sk-one\nsk-two" << oneLine;
        QTest::newRow("carriage return") << "sk-one\rsk-two" << oneLine;
        QTest::newRow("line separator") << QString("sk-one") + QChar(0x2028) + "sk-two" << oneLine;
        QTest::newRow("tab") << "sk-one\tsk-two" << control;
        QTest::newRow("escape") << QString("sk-one") + QChar(0x1B) + "sk-two" << control;
        QTest::newRow("C1 control") << QString("sk-one") + QChar(0x90) + "sk-two" << control;
    }

    void keyUnfitForAHeaderIsRefused()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, error);
        h->keys.keys.insert("ai_openai_key", "sk-old");
        open("openai");
        openAI()->field()->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(openAI()->field(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(openAI()->field()->text(), pasted); // the field keeps what was pasted
        QCOMPARE(openAI()->error(), error);
        QCOMPARE(h->keys.saves, 0);
        QCOMPARE(h->keys.keys.value("ai_openai_key"), QStringLiteral("sk-old"));
        verifyNotInSettingsFile("sk-one");
    }

    void withoutAKeyringNothingIsStoredAndTheFieldSaysSo()
    {
        UnavailableKeyStore none;
        SettingsServices services = h->services();
        services.keys = &none;
        h->settings->setValue("ai_provider", "claude");
        SettingsWindow w(services);
        w.tabs()->setCurrentWidget(w.aiTab());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ApiKeyField *field = w.aiTab()->claudeKey();
        QTest::keyClicks(field->field(), "sk-secret");
        QVERIFY(field->error().contains("keyring"));
        QCOMPARE(KeyStoreAnswers::readText(none, "ai_claude_key"), QString());
        verifyNotInSettingsFile("sk-secret");
        // Clearing the field stores nothing, so it succeeds.
        field->field()->selectAll();
        QTest::keyClick(field->field(), Qt::Key_Delete);
        QVERIFY(field->error().isEmpty());
    }

    // An old key that could not be moved out of the settings file is shown, with why, whatever the
    // provider; "Remove Old Key" takes it out of the file and the notice goes.
    void oldKeyLeftInTheSettings()
    {
        h->settings->setValue("ai_claude_key", "sk-old-plain");
        SettingsServices services = h->services();
        services.keyMoveFailures.insert("ai_claude_key", "The API key must be on one line.");
        h->settings->setValue("ai_provider", "demo");
        SettingsWindow w(services);
        w.tabs()->setCurrentWidget(w.aiTab());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QGroupBox *section = w.aiTab()->section("Old API Keys");
        QVERIFY(section && section->isVisibleTo(&w));
        OldKeyNotice *claude = w.aiTab()->findChild<OldKeyNotice *>("ai_claude_keyOld");
        OldKeyNotice *openAI = w.aiTab()->findChild<OldKeyNotice *>("ai_openai_keyOld");
        QVERIFY(claude && openAI);
        QVERIFY(claude->isVisibleTo(&w));
        QVERIFY(!openAI->isVisibleTo(&w));
        const QString message = claude->findChild<QLabel *>("ai_claude_keyOldMessage")->text();
        QVERIFY2(message.contains("plain text in the settings file"), qPrintable(message));
        QVERIFY2(message.contains("The API key must be on one line."), qPrintable(message));
        QVERIFY(!message.contains("sk-old"));

        QTest::mouseClick(claude->removeButton(), Qt::LeftButton);
        QVERIFY(!h->fileBytes().contains("sk-old-plain"));
        QVERIFY(!h->storedKeys().contains("ai_claude_key"));
        QVERIFY(!section->isVisibleTo(&w));
        QCOMPARE(h->keys.saves, 0); // nothing went to the key store
    }

    // Showing a key field asks only whether a key is stored, never for a provider not chosen,
    // and shows a stored key as stored, without its text, however often it shows: the key is
    // read (which may make a locked keyring ask for its password) only when the user clicks the
    // field to change it, and only when one is stored.
    void keyIsReadOnlyToBeChanged_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("shownAs");
        QTest::addColumn<int>("readsToChange");
        QTest::addColumn<QString>("text");
        QTest::newRow("offline") << "demo" << QString() << 0 << "";
        QTest::newRow("on-device") << "apple" << QString() << 0 << "";
        QTest::newRow("openai, none stored") << "openai" << ApiKeyField::emptyText() << 0 << "";
        QTest::newRow("claude, stored") << "claude" << ApiKeyField::storedText() << 1 << "sk-claude";
    }
    void keyIsReadOnlyToBeChanged()
    {
        QFETCH(QString, provider);
        QFETCH(QString, shownAs);
        QFETCH(int, readsToChange);
        QFETCH(QString, text);
        h->keys.keys.insert("ai_claude_key", "sk-claude");
        open(provider);
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(h->keys.reads, 0);
        ApiKeyField *key = provider == QLatin1String("openai") ? openAI() : claude();
        QVERIFY(key->field()->text().isEmpty());
        if (shownAs.isNull()) {
            QVERIFY(!shown(key));
            return;
        }
        QCOMPARE(key->field()->placeholderText(), shownAs);
        QCOMPARE(shown(key->removeButton()), !text.isEmpty());

        clickToChange(key);
        QCOMPARE(h->keys.reads, readsToChange);
        QCOMPARE(key->field()->text(), text);
        QCOMPARE(h->keys.writes() + h->keys.removals, 0);
    }

    // Until the keyring answers, the field says it is reading it; the window is already there.
    void fieldSaysReadingUntilTheKeyringAnswers()
    {
        h->keys.keys.insert("ai_claude_key", "sk-claude");
        h->keys.holdingReads = true;
        open("claude");
        clickToChange(claude());
        QVERIFY(claude()->isReading());
        QCOMPARE(claude()->field()->placeholderText(), ApiKeyField::readingText());
        QVERIFY(claude()->field()->text().isEmpty());
        QVERIFY(shown(claude()->removeButton())); // a key is stored all the same

        h->keys.answerReads();
        QVERIFY(!claude()->isReading());
        QCOMPARE(claude()->field()->text(), QStringLiteral("sk-claude"));
        QCOMPARE(claude()->field()->placeholderText(), ApiKeyField::emptyText());
        QVERIFY(shown(claude()->removeButton()));
        QCOMPARE(h->keys.writes() + h->keys.removals, 0);
    }

    // The user's typing wins over a read that has not answered yet, and typing without reading
    // replaces the stored key.
    void typingWhileReadingWins_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::newRow("clicked to change") << true;
        QTest::newRow("typed at once") << false;
    }
    void typingWhileReadingWins()
    {
        QFETCH(bool, clicked);
        h->keys.keys.insert("ai_claude_key", "sk-old");
        h->keys.holdingReads = true;
        open("claude");
        if (clicked)
            clickToChange(claude());
        QCOMPARE(h->keys.reads, clicked ? 1 : 0);
        QTest::keyClicks(claude()->field(), "sk-new");
        QCOMPARE(h->keys.keys.value("ai_claude_key"), QStringLiteral("sk-new"));
        h->keys.answerReads();
        QCOMPARE(claude()->field()->text(), QStringLiteral("sk-new"));
        QCOMPARE(claude()->field()->placeholderText(), ApiKeyField::emptyText());
    }

    // A read that failed (a dismissed prompt, a keyring that did not answer) is not "no key": the
    // field says so, keeps nothing, writes and removes nothing, and does not read again at each
    // click; the next time the field is shown, a click reads again.
    void failedReadIsNotNoKey()
    {
        h->keys.keys.insert("ai_claude_key", "sk-stored");
        h->keys.failingReads = true;
        open("claude");
        QVERIFY(claude()->error().isEmpty()); // nothing was read
        clickToChange(claude());
        QCOMPARE(claude()->error(), QStringLiteral("The keyring was not unlocked, so the API key could not be read."));
        QVERIFY(claude()->field()->text().isEmpty());
        QCOMPARE(claude()->field()->placeholderText(), ApiKeyField::unreadText());
        QVERIFY(shown(claude()->removeButton())); // the key is still stored
        clickToChange(claude());
        QCOMPARE(h->keys.reads, 1);
        QCOMPARE(h->keys.writes() + h->keys.removals, 0);
        QCOMPARE(h->keys.keys.value("ai_claude_key"), QStringLiteral("sk-stored"));

        // The keyring was unlocked meanwhile: Settings shown again reads again when clicked.
        h->keys.failingReads = false;
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(claude()->error().isEmpty());
        QCOMPARE(claude()->field()->placeholderText(), ApiKeyField::storedText());
        clickToChange(claude());
        QCOMPARE(h->keys.reads, 2);
        QCOMPARE(claude()->field()->text(), QStringLiteral("sk-stored"));
        QVERIFY(claude()->error().isEmpty());
        QCOMPARE(h->keys.writes() + h->keys.removals, 0);
    }

    void noOldKeyNoNotice()
    {
        open("claude");
        QVERIFY(!tab()->section("Old API Keys")->isVisibleTo(window.get()));
    }

    // The project's in-memory store, whose next save fails when asked to.
    void withTheInMemoryStore()
    {
        InMemoryKeyStore store;
        store.set(KeyStore::openAIAccount(), "sk-stored");
        SettingsServices services = h->services();
        services.keys = &store;
        h->settings->setValue("ai_provider", "openai");
        SettingsWindow w(services);
        w.tabs()->setCurrentWidget(w.aiTab());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ApiKeyField *field = w.aiTab()->openAIKey();
        clickToChange(field);
        QCOMPARE(field->field()->text(), QStringLiteral("sk-stored"));
        QTest::keyClick(field->field(), Qt::Key_End);
        QTest::keyClicks(field->field(), "2");
        QCOMPARE(store.stored(KeyStore::openAIAccount()), QStringLiteral("sk-stored2"));
        store.failNext = true;
        QTest::keyClicks(field->field(), "3");
        QCOMPARE(field->error(), QStringLiteral("The keyring is not available. Press Return to try again."));
        QCOMPARE(store.stored(KeyStore::openAIAccount()), QStringLiteral("sk-stored2"));
        field->removeButton()->click();
        QVERIFY(field->error().isEmpty());
        QVERIFY(field->field()->text().isEmpty());
        QCOMPARE(store.stored(KeyStore::openAIAccount()), QString());
        verifyNotInSettingsFile("sk-stored2");
    }
};

QTEST_MAIN(AISettingsTabTest)
#include "tst_AISettingsTab.moc"
