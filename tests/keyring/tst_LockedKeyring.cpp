#include "ai/KeychainStore.h"
#include "assistant/AIChatView.h"
#include "assistant/ChatHeader.h"
#include "assistant/ChatWarningBanner.h"
#include "editor/MindMapViewModel.h"
#include "settings/AISettingsTab.h"
#include "settings/ApiKeyField.h"
#include "settings/SettingsServices.h"
#include "settings/SettingsWindow.h"

#include "ClaudeKeySettings.h"
#include "PrivateSecretService.h"
#include "SecretTool.h"
#include "TemporarySettings.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

// The chat panel and the settings window on a real gnome-keyring whose collection is locked,
// with a stored Claude key, in the private session of run-with-keyring.sh. Nobody answers the
// password prompt (the test's prompter dismisses it).
class LockedKeyringTest : public QObject
{
    Q_OBJECT

    PrivateSecretService::DismissingPrompter m_prompter;
    const QString m_key = QStringLiteral("sk-ant-locked-away");

    static QStringList menuTexts(AIChatView &view)
    {
        QStringList texts;
        for (const QAction *action : view.header()->providerMenu()->actions())
            texts.append(action->text());
        return texts;
    }

private slots:
    void initTestCase()
    {
        // Never the user's own keyring: only inside the private session of the script.
        if (qgetenv("CORVANTA_PRIVATE_KEYRING") != "yes")
            QSKIP("runs only inside tests/keyring/run-with-keyring.sh, with its keyring");
        QVERIFY(m_prompter.install());
    }

    // Each case starts with the key stored and the keyring locked.
    void init()
    {
        QVERIFY2(PrivateSecretService::unlockWithPassword().isEmpty(), "could not unlock the private keyring");
        secretTool({ "store", "--label=Claude", "user", "ai_claude_key", "server", KeychainStore::defaultService(),
                       "type", "plaintext" },
            m_key.toUtf8());
        QCOMPARE(secretTool({ "lookup", "user", "ai_claude_key", "server", KeychainStore::defaultService() }),
            m_key.toUtf8());
        const QString locked = PrivateSecretService::lock();
        QVERIFY2(locked.isEmpty(), qPrintable(locked));
        m_prompter.prompts = 0;
    }

    // The panel labels the providers by whether a key is stored, which the keyring tells without
    // being unlocked: no password prompt at start, whatever the provider, and the stored key
    // counts as stored.
    void chatLabelsRaiseNoPrompt_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::newRow("offline") << "demo";
        QTest::newRow("claude") << "claude";
    }
    void chatLabelsRaiseNoPrompt()
    {
        QFETCH(QString, provider);
        TemporarySettings settings;
        settings.settings->setValue(QStringLiteral("ai_provider"), provider);
        settings.settings->setValue(QStringLiteral("show_provider_picker"), true);
        MindMapViewModel editor { MindMap() };
        editor.setSettingsStore(settings.settings.get());
        AIChatView view(editor, [] {});
        view.resize(260, 640);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Known once the keyring has answered for OpenAI, which has no key.
        QTRY_VERIFY_WITH_TIMEOUT(menuTexts(view).contains(QStringLiteral("OpenAI \u2014 no API key")), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(menuTexts(view).contains(QStringLiteral("Claude (Anthropic)")), 60000);
        QVERIFY(!view.warningBanner()->isVisibleTo(&view));
        QCOMPARE(m_prompter.prompts, 0);
    }

    // Settings shows that a key is stored from the keyring's answer to whether one is, which
    // needs no unlocking: showing it on the AI tab, again and again, raises no prompt. Clicking
    // the field to change the key reads it, which prompts; the read that was dismissed says so,
    // leaves the field empty and the key stored, and once the field shows again a click reads
    // the key.
    void settingsPromptsOnlyToChangeTheKey()
    {
        ClaudeKeySettings settings;
        QVERIFY(settings.show());
        ApiKeyField *field = settings.claudeKey();
        QTRY_COMPARE_WITH_TIMEOUT(field->field()->placeholderText(), ApiKeyField::storedText(), 60000);
        QCOMPARE(field->field()->text(), QString());
        QVERIFY(field->error().isEmpty());

        // Shown again, and the AI tab left and come back to.
        settings.window->hide();
        QVERIFY(settings.show());
        settings.window->tabs()->setCurrentIndex(0);
        settings.window->tabs()->setCurrentWidget(settings.window->aiTab());
        QTRY_VERIFY_WITH_TIMEOUT(!field->isReading(), 60000);
        QCOMPARE(field->field()->placeholderText(), ApiKeyField::storedText());
        QCOMPARE(m_prompter.prompts, 0);

        QTest::mouseClick(field->field(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            field->error(), QStringLiteral("The keyring was not unlocked, so the API key could not be read."), 60000);
        QCOMPARE(field->field()->text(), QString());
        QCOMPARE(m_prompter.prompts, 1);

        // Nothing was written or removed: the key is there once the keyring is unlocked.
        QVERIFY2(PrivateSecretService::unlockWithPassword().isEmpty(), "could not unlock the private keyring");
        QCOMPARE(secretTool({ "lookup", "user", "ai_claude_key", "server", KeychainStore::defaultService() }),
            m_key.toUtf8());
        settings.window->hide();
        QVERIFY(settings.show());
        QTRY_COMPARE_WITH_TIMEOUT(field->field()->placeholderText(), ApiKeyField::storedText(), 60000);
        QTest::mouseClick(field->field(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(field->field()->text(), m_key, 60000);
        QVERIFY(field->error().isEmpty());
        QCOMPARE(m_prompter.prompts, 1);
    }
};

QTEST_MAIN(LockedKeyringTest)
#include "tst_LockedKeyring.moc"
