#include "ai/KeychainStore.h"
#include "app/AppDelegate.h"
#include "app/AppWindows.h"
#include "app/CorvantaApp.h"
#include "app/MainWindow.h"
#include "assistant/AIChatView.h"
#include "assistant/ChatInputField.h"
#include "assistant/ChatWarningBanner.h"
#include "editor/MindMapViewModel.h"
#include "settings/AISettingsTab.h"
#include "settings/ApiKeyField.h"
#include "settings/SettingsServices.h"
#include "settings/SettingsWindow.h"

#include "TemporarySettings.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A Secret Service that takes every call and never answers: a keyring daemon that hangs. It
// owns org.freedesktop.secrets on the private session bus (one without a keyring of its own),
// on a connection of its own, so the program's calls reach it as they would another process.
class SilentSecretService : public QDBusVirtualObject
{
public:
    int calls = 0;

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override
    {
        ++calls;
        return true; // taken, never answered
    }
};

const QString reading = QStringLiteral("Reading the keyring\u2026");

} // namespace

// The application's window with a keyring that never answers, in the private session of
// run-with-keyring.sh --no-keyring: Settings opens at once and says it is reading the keyring,
// and the main window takes the user's clicks meanwhile.
class SilentKeyringTest : public QObject
{
    Q_OBJECT

    SilentSecretService m_service;

private slots:
    void initTestCase()
    {
        // Never the user's own session: only inside the private one of the script.
        if (qgetenv("CORVANTA_PRIVATE_KEYRING") != "no")
            QSKIP("runs only inside tests/keyring/run-with-keyring.sh --no-keyring");
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("silent"));
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), &m_service, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.secrets")));
    }

    void settingsOpensAtOnceAndTheWindowTakesInput()
    {
        TemporarySettings settings;
        settings.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("claude"));
        settings.settings->setValue(QStringLiteral("onboardingShown"), true);
        CorvantaApp app(*settings.settings);
        app.delegate()->setExit([](int) {});
        app.launch({});
        SettingsServices::shared().settings = settings.settings.get();
        MainWindow &window = *app.mainWindow();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        window.canvasColumn()->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Comma, Qt::ControlModifier);
        const auto settingsWindowShown = [] {
            QWidget *shown = AppWindows::shared().window(AppWindows::settingsId());
            return shown && shown->isVisible() ? shown->findChild<SettingsWindow *>() : nullptr;
        };
        QTRY_VERIFY(settingsWindowShown());
        SettingsWindow *settingsWindow = settingsWindowShown();
        settingsWindow->tabs()->setCurrentWidget(settingsWindow->aiTab());
        QLineEdit *field = settingsWindow->aiTab()->claudeKey()->field();
        QVERIFY(field->isVisible());
        QCOMPARE(field->placeholderText(), reading);
        QCOMPARE(field->text(), QString());
        QTRY_VERIFY(m_service.calls > 0); // asked, and no answer

        // A click on the main window is handled while the keyring says nothing.
        auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("mainToolbar"));
        QVERIFY(toolbar);
        QWidget *newTopic = nullptr;
        for (QAction *action : toolbar->actions())
            if (action->text() == QLatin1String("New Topic"))
                newTopic = toolbar->widgetForAction(action);
        QVERIFY(newTopic);
        const qsizetype topics = window.editor()->mindMap().nodes.size();
        QTest::mouseClick(newTopic, Qt::LeftButton);
        QCOMPARE(window.editor()->mindMap().nodes.size(), topics + 1);
        QCOMPARE(field->placeholderText(), reading);

        // The chat claims no missing key it has not been told of.
        auto *chat = window.findChild<AIChatView *>();
        QVERIFY(chat);
        QVERIFY(!chat->warningBanner()->isVisibleTo(chat));
        AppWindows::shared().window(AppWindows::settingsId())->close();
    }

    // A request reads its key before it is sent, without waiting: the chat shows the request
    // under way and takes the next words meanwhile.
    void aRequestWaitsForItsKeyWithoutHoldingTheWindow()
    {
        TemporarySettings settings;
        settings.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("claude"));
        MindMapViewModel editor { MindMap() };
        editor.setSettingsStore(settings.settings.get());
        AIChatView chat(editor, [] {});
        chat.resize(260, 640);
        chat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chat));
        const int before = m_service.calls;

        QTest::keyClicks(chat.inputField(), QStringLiteral("Hello"));
        QTest::keyClick(chat.inputField(), Qt::Key_Return);
        QVERIFY(editor.chatIsLoading());
        QTRY_VERIFY(m_service.calls > before); // the key is asked for, and no answer comes
        QTest::keyClicks(chat.inputField(), QStringLiteral("And then"));
        QCOMPARE(chat.inputField()->text(), QStringLiteral("And then"));
        QVERIFY(editor.chatIsLoading());
        QCOMPARE(editor.chatMessages().size(), 1);
    }
};

QTEST_MAIN(SilentKeyringTest)
#include "tst_SilentKeyring.moc"
