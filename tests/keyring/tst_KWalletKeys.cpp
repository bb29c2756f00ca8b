#include "ai/AIService.h"
#include "ai/ClaudeProvider.h"
#include "ai/KeychainStore.h"
#include "ai/MockProvider.h"
#include "assistant/AIChatView.h"
#include "assistant/ChatHeader.h"
#include "assistant/ChatWarningBanner.h"
#include "editor/MindMapViewModel.h"
#include "settings/AISettingsTab.h"
#include "settings/ApiKeyField.h"
#include "settings/SettingsServices.h"
#include "settings/SettingsWindow.h"

#include "ClaudeKeySettings.h"
#include "KeyStoreAnswers.h"
#include "SecretTool.h"
#include "StandInWallet.h"
#include "TemporarySettings.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <memory>

// The key store on a Plasma 5 session (run-with-keyring.sh --plasma), where QtKeychain keeps keys
// in KWallet whenever kwalletd5 answers: here a stand-in wallet on the private session bus, once
// beside a gnome-keyring that holds nothing for these entries and once with no Secret Service at
// all. Whether a key is stored is asked of the wallet the keys go to, without opening it.
class KWalletKeysTest : public QObject
{
    Q_OBJECT

    StandInWallet m_wallet;
    bool m_hasKeyring = false;
    const QString m_key = QStringLiteral("sk-ant-in-the-wallet");

    static QString service() { return KeychainStore::defaultService(); }
    // A process this test started to be another desktop.
    static bool isDesktopChild() { return qEnvironmentVariableIsSet("CORVANTA_DESKTOP_CHILD"); }

    static QStringList menuTexts(AIChatView &view)
    {
        QStringList texts;
        for (const QAction *action : view.header()->providerMenu()->actions())
            texts.append(action->text());
        return texts;
    }

    // Runs the test function in a process of its own (QtKeychain chooses its store once per
    // process), which this test's wallet answers; whether it passed.
    static bool passesInItsOwnProcess(const QString &function, QProcessEnvironment variables)
    {
        variables.insert(QStringLiteral("CORVANTA_DESKTOP_CHILD"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(variables);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), { function });
        const bool finished = child.waitForFinished(120000);
        const QByteArray told = child.readAll();
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            qWarning().noquote() << told;
        return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }

    // The chat panel over the settings given, shown, once it knows which keys are stored.
    static bool showChat(AIChatView &view)
    {
        view.resize(260, 640);
        view.show();
        return QTest::qWaitForWindowExposed(&view)
            && QTest::qWaitFor([&] { return view.keys().claude.has_value() && view.keys().openAI.has_value(); }, 60000);
    }

    // The chat panel of an editor whose settings choose Claude and show the provider picker.
    struct ClaudeChat
    {
        TemporarySettings settings;
        MindMapViewModel editor { MindMap() };
        std::unique_ptr<AIChatView> view;

        ClaudeChat()
        {
            settings.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("claude"));
            settings.settings->setValue(QStringLiteral("show_provider_picker"), true);
            editor.setSettingsStore(settings.settings.get());
            view = std::make_unique<AIChatView>(editor, [] {});
        }
    };

    // Sets up the row's wallet: the Claude key stored or not, the wallet opening or not.
    void prepareWallet(bool stored, bool opens)
    {
        if (stored)
            m_wallet.put(service(), KeyStore::claudeAccount(), m_key);
        m_wallet.setRefuseOpen(!opens);
    }

private slots:
    void initTestCase()
    {
        // Never the user's own session: only inside the private one of the script, as Plasma.
        const QByteArray mode = qgetenv("CORVANTA_PRIVATE_KEYRING");
        if (mode != "yes" && mode != "no")
            QSKIP("runs only inside tests/keyring/run-with-keyring.sh --plasma");
        m_hasKeyring = mode == "yes";
        if (isDesktopChild())
            return; // the wallet of the test that started it answers
        if (qgetenv("XDG_CURRENT_DESKTOP") != "KDE")
            QSKIP("runs only inside tests/keyring/run-with-keyring.sh --plasma");
        QVERIFY(m_wallet.install());
    }

    void init()
    {
        if (!isDesktopChild())
            m_wallet.clear();
    }

    // Whatever the desktop's environment says, the key goes where QtKeychain puts it, and
    // whether it is stored is asked there: the program's choice is QtKeychain's own. Each row
    // runs in a process of its own (QtKeychain chooses once per process), as that desktop.
    void storeAndPresenceAgreeOnEachDesktop_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("inWallet");
        QTest::newRow("Plasma 5") << QStringList { "XDG_CURRENT_DESKTOP=KDE", "KDE_SESSION_VERSION=5" } << true;
        QTest::newRow("KDE of no version") << QStringList { "XDG_CURRENT_DESKTOP=KDE" } << false;
        QTest::newRow("Plasma 6") << QStringList { "XDG_CURRENT_DESKTOP=KDE", "KDE_SESSION_VERSION=6" } << false;
        QTest::newRow("KDE among several desktops")
            << QStringList { "XDG_CURRENT_DESKTOP=KDE:Plasma", "KDE_SESSION_VERSION=5" } << false;
        QTest::newRow("KDE session under another desktop name")
            << QStringList { "XDG_CURRENT_DESKTOP=X-Cinnamon", "DESKTOP_SESSION=kde", "KDE_SESSION_VERSION=5" } << true;
        QTest::newRow("full KDE session") << QStringList { "KDE_FULL_SESSION=true", "KDE_SESSION_VERSION=5" } << true;
        QTest::newRow("GNOME first") << QStringList { "XDG_CURRENT_DESKTOP=GNOME", "KDE_FULL_SESSION=true",
            "KDE_SESSION_VERSION=5" } << false;
        QTest::newRow("GNOME session id first")
            << QStringList { "GNOME_DESKTOP_SESSION_ID=this", "KDE_FULL_SESSION=true", "KDE_SESSION_VERSION=5" }
            << false;
        QTest::newRow("Xubuntu session") << QStringList { "DESKTOP_SESSION=xubuntu", "KDE_FULL_SESSION=true",
            "KDE_SESSION_VERSION=5" } << false;
        QTest::newRow("no desktop") << QStringList() << false;
    }

    void storeAndPresenceAgreeOnEachDesktop()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, inWallet);
        if (isDesktopChild())
            QSKIP("run by the test itself");
        if (!m_hasKeyring)
            QSKIP("needs the Secret Service beside the wallet, to tell where the key went");
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_SESSION_VERSION", "KDE_FULL_SESSION",
                 "GNOME_DESKTOP_SESSION_ID" })
            variables.remove(QString::fromLatin1(name));
        for (const QString &variable : environment)
            variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        QVERIFY(passesInItsOwnProcess(QStringLiteral("saveAndAskAsThisDesktop"), variables));

        const QByteArray key = "sk-ant-desktop";
        const QByteArray inSecretService
            = secretTool({ "lookup", "user", KeyStore::claudeAccount(), "server", service() });
        secretTool({ "clear", "user", KeyStore::claudeAccount(), "server", service() });
        QCOMPARE(m_wallet.entry(service(), KeyStore::claudeAccount()),
            inWallet ? std::optional<QString>(QString::fromLatin1(key)) : std::nullopt);
        QCOMPARE(inSecretService, inWallet ? QByteArray() : key);
    }

    // Run by storeAndPresenceAgreeOnEachDesktop in a process of its own: stores the key and asks
    // whether it is stored.
    void saveAndAskAsThisDesktop()
    {
        if (!isDesktopChild())
            QSKIP("run by storeAndPresenceAgreeOnEachDesktop");
        using namespace KeyStoreAnswers;
        KeychainStore store;
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::absent);
        const std::optional<KeyStore::Result> saved = save(store, KeyStore::claudeAccount(), "sk-ant-desktop");
        QVERIFY(saved);
        QVERIFY2(saved->ok, qPrintable(saved->error));
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::stored);
    }

    // Keys go to the wallet and are asked for there: a key never stored is no key, a stored one
    // is stored, and asking whether one is stored never opens the wallet.
    void keysAreAskedForWhereTheyAreKept()
    {
        using namespace KeyStoreAnswers;
        KeychainStore store;
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::absent);
        QCOMPARE(m_wallet.opens(), 0);
        const std::optional<KeyStore::Read> never = read(store, KeyStore::claudeAccount());
        QVERIFY(never);
        QCOMPARE(never->outcome, KeyStore::Read::Outcome::noKey);
        QCOMPARE(never->error, QString());

        QVERIFY(save(store, KeyStore::claudeAccount(), m_key)->ok);
        QCOMPARE(m_wallet.entry(service(), KeyStore::claudeAccount()), m_key);
        if (m_hasKeyring) // the Secret Service was not written to
            QCOMPARE(secretTool({ "lookup", "user", KeyStore::claudeAccount(), "server", service() }), QByteArray());
        const int opens = m_wallet.opens();
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::stored);
        QCOMPARE(presence(store, KeyStore::openAIAccount()), KeyStore::Presence::absent);
        QCOMPARE(m_wallet.opens(), opens);
        QCOMPARE(readText(store, KeyStore::claudeAccount()), m_key);

        QVERIFY(remove(store, KeyStore::claudeAccount())->ok);
        QCOMPARE(m_wallet.entry(service(), KeyStore::claudeAccount()), std::nullopt);
        QCOMPARE(presence(store, KeyStore::claudeAccount()), KeyStore::Presence::absent);
        QCOMPARE(readText(store, KeyStore::claudeAccount()), QString());
    }

    // A key that is stored but could not be read (the user dismissed the wallet's prompt) is not
    // "no key": it says why, and nothing is written or removed. (The key was put in the wallet
    // behind the store's back, as by another program: the store learns of it when asked.)
    void aStoredKeyThatCouldNotBeReadSaysWhy()
    {
        prepareWallet(true, false);
        KeychainStore store;
        QCOMPARE(KeyStoreAnswers::presence(store, KeyStore::claudeAccount()), KeyStore::Presence::stored);
        const std::optional<KeyStore::Read> read = KeyStoreAnswers::read(store, KeyStore::claudeAccount());
        QVERIFY(read);
        QVERIFY(read->failed());
        QCOMPARE(read->error, QStringLiteral("The keyring was not unlocked, so the API key could not be read."));
        QCOMPARE(m_wallet.entry(service(), KeyStore::claudeAccount()), m_key);
    }

    // What the user sees and what a request does follow the wallet: with no key the chat says so
    // and the offline generator answers; with a key the chat names the provider and the request
    // uses the key; with a key the wallet would not open, the request is not sent and says why.
    void theChatAndRequestsFollowTheWallet_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("claudeItem");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("keyError");
        QTest::addColumn<bool>("offline");
        const QString missing = QStringLiteral("API key missing \u2014 using Offline mode");
        const QString named = QStringLiteral("Claude (Anthropic)");
        QTest::newRow("never stored") << false << true << "Claude \u2014 no API key" << missing << "" << true;
        QTest::newRow("stored") << true << true << named << ""
                                << "" << false;
        QTest::newRow("stored, wallet not opened")
            << true << false << named << ""
            << "The keyring was not unlocked, so the API key could not be read." << false;
    }

    void theChatAndRequestsFollowTheWallet()
    {
        QFETCH(bool, stored);
        QFETCH(bool, opens);
        QFETCH(QString, claudeItem);
        QFETCH(QString, banner);
        QFETCH(QString, keyError);
        QFETCH(bool, offline);
        prepareWallet(stored, opens);
        ClaudeChat chat;
        MindMapViewModel &editor = chat.editor;
        AIChatView &view = *chat.view;
        // Known once the wallet has answered for both providers (OpenAI has no key).
        QVERIFY(showChat(view));
        QVERIFY(menuTexts(view).contains(QStringLiteral("OpenAI \u2014 no API key")));
        QVERIFY2(menuTexts(view).contains(claudeItem), qPrintable(menuTexts(view).join(QLatin1String(" | "))));
        QCOMPARE(view.warningBanner()->isVisibleTo(&view), !banner.isEmpty());
        QCOMPARE(m_wallet.opens(), 0); // labelling opened nothing

        // A key the labels know is absent is not asked for: the wallet hears nothing but the
        // labels' own questions of presence (which they may ask again meanwhile, and which open
        // nothing), so a real kwalletd never asks for its password for a key that is not there.
        const qsizetype callsBefore = m_wallet.calls().size();
        std::optional<QString> told;
        editor.configureAIService([&](const QString &error) { told = error; });
        QTRY_VERIFY_WITH_TIMEOUT(told.has_value(), 60000);
        QCOMPARE(*told, keyError);
        const QStringList requestCalls
            = m_wallet.calls()
                  .mid(callsBefore)
                  .filter(QRegularExpression(QStringLiteral("^(?!networkWallet$|keyDoesNotExist$)")));
        QVERIFY2(requestCalls.isEmpty() == !stored, qPrintable(requestCalls.join(QLatin1String(", "))));
        if (keyError.isEmpty()) {
            QVERIFY(editor.aiService());
            const AIProvider *provider = editor.aiService()->provider().get();
            QCOMPARE(dynamic_cast<const MockProvider *>(provider) != nullptr, offline);
            QCOMPARE(dynamic_cast<const ClaudeProvider *>(provider) != nullptr, !offline);
        }
        QCOMPARE(m_wallet.entry(service(), KeyStore::claudeAccount()),
            stored ? std::optional<QString>(m_key) : std::nullopt);
    }

    // Settings shows whether a key is stored from the wallet's answer, with no error for a key
    // never stored, and opens the wallet only when the user clicks the field to change the key.
    void settingsShowsWhatTheWalletHolds_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("never stored") << false;
        QTest::newRow("stored") << true;
    }

    void settingsShowsWhatTheWalletHolds()
    {
        QFETCH(bool, stored);
        prepareWallet(stored, true);
        ClaudeKeySettings settings;
        QVERIFY(settings.show());
        ApiKeyField *field = settings.claudeKey();
        QTRY_VERIFY_WITH_TIMEOUT(!field->isReading(), 60000);
        QCOMPARE(field->error(), QString());
        QCOMPARE(field->field()->text(), QString());
        QCOMPARE(field->field()->placeholderText(), stored ? ApiKeyField::storedText() : ApiKeyField::emptyText());
        QCOMPARE(m_wallet.opens(), 0);

        // Clicked to change it: a stored key is read from the wallet, which opens it.
        QTest::mouseClick(field->field(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!field->isReading(), 60000);
        QCOMPARE(field->field()->text(), stored ? m_key : QString());
        QCOMPARE(m_wallet.opens(), stored ? 1 : 0);
        QCOMPARE(field->error(), QString());
    }

    // Whichever way kwalletd's answers come, late at first (D-Bus starting it) or late after a
    // fast first one, QtKeychain's own choice of store may differ from any probe made before:
    // once a key is saved, the key field and the chat panel say it is stored, and a request uses
    // it. Each row runs in a process of its own, where the wallet's first answer is the first
    // call it hears; the row's store is where QtKeychain's choice puts the key.
    void labelsSayStoredWhereverTheKeyWent_data()
    {
        QTest::addColumn<StandInWallet::Late>("late");
        QTest::addColumn<bool>("inWallet");
        QTest::newRow("first answer late") << StandInWallet::Late::first << true;
        QTest::newRow("later answers late") << StandInWallet::Late::afterFirst << false;
    }

    void labelsSayStoredWhereverTheKeyWent()
    {
        QFETCH(StandInWallet::Late, late);
        QFETCH(bool, inWallet);
        if (isDesktopChild())
            QSKIP("run by the test itself");
        if (!m_hasKeyring)
            QSKIP("needs the Secret Service beside the wallet, where QtKeychain goes when kwalletd is late");
        m_wallet.setLate(late);
        const bool passed = passesInItsOwnProcess(
            QStringLiteral("saveAndLabelAsTheWalletAnswers"), QProcessEnvironment::systemEnvironment());
        m_wallet.setLate(StandInWallet::Late::none);
        const QByteArray inSecretService
            = secretTool({ "lookup", "user", KeyStore::claudeAccount(), "server", service() });
        secretTool({ "clear", "user", KeyStore::claudeAccount(), "server", service() });
        QVERIFY(passed);
        QCOMPARE(m_wallet.entry(service(), KeyStore::claudeAccount()).has_value(), inWallet);
        QCOMPARE(inSecretService.isEmpty(), inWallet);
    }

    // Run by labelsSayStoredWhereverTheKeyWent in a process of its own: the chat panel shows,
    // then the key is typed in the settings window, then the labels are asked again.
    void saveAndLabelAsTheWalletAnswers()
    {
        if (!isDesktopChild())
            QSKIP("run by labelsSayStoredWhereverTheKeyWent");
        ClaudeChat chat;
        MindMapViewModel &editor = chat.editor;
        AIChatView &view = *chat.view;
        QVERIFY(showChat(view));
        QCOMPARE(view.keys().claude, std::optional<bool>(false));

        {
            ClaudeKeySettings settings;
            QVERIFY(settings.show());
            QTRY_VERIFY_WITH_TIMEOUT(!settings.claudeKey()->isReading(), 60000);
            QCOMPARE(settings.claudeKey()->field()->placeholderText(), ApiKeyField::emptyText());
            QTest::keyClicks(settings.claudeKey()->field(), m_key);
            // Written once QtKeychain gives back the whole key.
            QTRY_COMPARE_WITH_TIMEOUT(
                KeyStoreAnswers::readText(settings.store, KeyStore::claudeAccount()), m_key, 60000);
            QCOMPARE(settings.claudeKey()->error(), QString());
        }
        ClaudeKeySettings again;
        QVERIFY(again.show());
        QTRY_VERIFY_WITH_TIMEOUT(!again.claudeKey()->isReading(), 60000);
        QCOMPARE(again.claudeKey()->field()->placeholderText(), ApiKeyField::storedText());

        view.hide();
        QVERIFY(showChat(view)); // asked again as the panel shows again
        QTRY_COMPARE_WITH_TIMEOUT(view.keys().claude, std::optional<bool>(true), 60000);
        QVERIFY2(menuTexts(view).contains(QStringLiteral("Claude (Anthropic)")),
            qPrintable(menuTexts(view).join(QLatin1String(" | "))));
        QVERIFY(!view.warningBanner()->isVisibleTo(&view));

        std::optional<QString> told;
        editor.configureAIService([&](const QString &error) { told = error; });
        QTRY_VERIFY_WITH_TIMEOUT(told.has_value(), 60000);
        QCOMPARE(*told, QString());
        QVERIFY(dynamic_cast<const ClaudeProvider *>(editor.aiService()->provider().get()));
    }

    // A key lives in one store, whichever store QtKeychain chooses in each run: saved in a run on
    // one store, replaced in a run on the other, removed in a run on the first, then asked for in a
    // run on the other. Each run says first whether the key is stored and reads it (the key of the
    // step before, wherever it went), then changes it and asks again. Each run is a process of its
    // own: QtKeychain chooses the wallet when kwalletd answers at once, the Secret Service when it
    // answers after its half-second wait.
    void aKeyLivesInOneStore_data()
    {
        QTest::addColumn<bool>("walletFirst");
        QTest::newRow("wallet first") << true;
        QTest::newRow("Secret Service first") << false;
    }

    void aKeyLivesInOneStore()
    {
        QFETCH(bool, walletFirst);
        if (isDesktopChild())
            QSKIP("run by the test itself");
        if (!m_hasKeyring)
            QSKIP("needs the Secret Service beside the wallet");
        struct Step
        {
            bool onWallet;
            QString before;
            QString action;
            QString after;
        };
        const QString first = QStringLiteral("sk-ant-first");
        const QString second = QStringLiteral("sk-ant-second");
        const QList<Step> steps {
            { walletFirst, {}, QStringLiteral("save:") + first, first },
            { !walletFirst, first, QStringLiteral("save:") + second, second },
            { walletFirst, second, QStringLiteral("remove"), {} },
            { !walletFirst, {}, {}, {} },
        };
        // The Secret Service is the test session's own: what a failed step left there goes.
        const auto clearSecretService = qScopeGuard([] {
            secretTool({ "clear", "user", KeyStore::claudeAccount(), "server", service() });
        });
        for (const Step &step : steps) {
            m_wallet.setLate(step.onWallet ? StandInWallet::Late::none : StandInWallet::Late::always);
            QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
            variables.insert(QStringLiteral("CORVANTA_KEY_BEFORE"), step.before);
            variables.insert(QStringLiteral("CORVANTA_KEY_ACTION"), step.action);
            variables.insert(QStringLiteral("CORVANTA_KEY_AFTER"), step.after);
            const bool passed = passesInItsOwnProcess(QStringLiteral("actOnTheKeyInThisRun"), variables);
            m_wallet.setLate(StandInWallet::Late::none);
            const QString inSecretService
                = QString::fromUtf8(secretTool({ "lookup", "user", KeyStore::claudeAccount(), "server", service() }));
            const QString inWallet = m_wallet.entry(service(), KeyStore::claudeAccount()).value_or(QString());
            const QString where = QStringLiteral("%1 run, %2: wallet \"%3\", Secret Service \"%4\"")
                                      .arg(QLatin1String(step.onWallet ? "wallet" : "Secret Service"), step.action,
                                          inWallet, inSecretService);
            QVERIFY2(passed, qPrintable(where));
            // The key is where this run's QtKeychain put it, and nowhere else.
            QVERIFY2(inWallet == (step.onWallet ? step.after : QString()), qPrintable(where));
            QVERIFY2(inSecretService == (step.onWallet ? QString() : step.after), qPrintable(where));
        }
    }

    // Run by aKeyLivesInOneStore in a process of its own: the key is asked for, changed as the
    // step says ("save:<key>", "remove" or nothing), and asked for again.
    void actOnTheKeyInThisRun()
    {
        if (!isDesktopChild())
            QSKIP("run by aKeyLivesInOneStore");
        using namespace KeyStoreAnswers;
        const auto expect = [](KeychainStore &store, const QString &key) {
            const KeyStore::Presence presence = key.isEmpty() ? KeyStore::Presence::absent : KeyStore::Presence::stored;
            QCOMPARE(KeyStoreAnswers::presence(store, KeyStore::claudeAccount()), presence);
            const std::optional<KeyStore::Read> read = KeyStoreAnswers::read(store, KeyStore::claudeAccount());
            QVERIFY(read);
            QVERIFY2(!read->failed(), qPrintable(read->error));
            QCOMPARE(read->key, key);
        };
        KeychainStore store;
        expect(store, qEnvironmentVariable("CORVANTA_KEY_BEFORE"));
        if (QTest::currentTestFailed())
            return;
        const QString action = qEnvironmentVariable("CORVANTA_KEY_ACTION");
        std::optional<KeyStore::Result> changed;
        if (action.startsWith(QLatin1String("save:")))
            changed = save(store, KeyStore::claudeAccount(), action.mid(5));
        else if (action == QLatin1String("remove"))
            changed = remove(store, KeyStore::claudeAccount());
        if (!action.isEmpty()) {
            QVERIFY(changed);
            QVERIFY2(changed->ok, qPrintable(changed->error));
        }
        expect(store, qEnvironmentVariable("CORVANTA_KEY_AFTER"));
    }

    // The chat panel follows the key as it is saved and removed in the settings window, while
    // it stays shown: its banner and its provider names change at once.
    void theChatFollowsTheKeyField()
    {
        if (isDesktopChild())
            QSKIP("runs in the test's own process");
        ClaudeChat chat;
        AIChatView &view = *chat.view;
        QVERIFY(showChat(view));
        const QString missing = QStringLiteral("API key missing \u2014 using Offline mode");
        QCOMPARE(view.warningBanner()->text(), missing);
        QVERIFY(view.warningBanner()->isVisibleTo(&view));

        ClaudeKeySettings settings;
        QVERIFY(settings.show());
        ApiKeyField *field = settings.claudeKey();
        QTRY_VERIFY_WITH_TIMEOUT(!field->isReading(), 60000);
        QTest::keyClicks(field->field(), m_key);
        QTRY_VERIFY_WITH_TIMEOUT(!view.warningBanner()->isVisibleTo(&view), 60000);
        QVERIFY(menuTexts(view).contains(QStringLiteral("Claude (Anthropic)")));
        QVERIFY(view.isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(field->removeButton()->isVisible() && field->removeButton()->isEnabled(), 60000);
        QTest::mouseClick(field->removeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(view.warningBanner()->isVisibleTo(&view), 60000);
        QCOMPARE(view.warningBanner()->text(), missing);
        QVERIFY(menuTexts(view).contains(QStringLiteral("Claude \u2014 no API key")));
        QCOMPARE(field->error(), QString());
        QCOMPARE(m_wallet.entry(service(), KeyStore::claudeAccount()), std::nullopt);
    }
};

QTEST_MAIN(KWalletKeysTest)
#include "tst_KWalletKeys.moc"
