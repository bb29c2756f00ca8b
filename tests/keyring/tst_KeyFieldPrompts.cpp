#include "ai/KeychainStore.h"
#include "settings/ApiKeyField.h"

#include "KeyStoreAnswers.h"
#include "PrivateSecretService.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// What the program logs while a test runs, passed on to the test's own handler too.
QStringList &logged()
{
    static QStringList lines;
    return lines;
}
QtMessageHandler testHandler = nullptr;
void keepLogged(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logged().append(message);
    testHandler(type, context, message);
}

} // namespace

// The API key field on a real gnome-keyring whose collection is locked, in the private session
// of run-with-keyring.sh: typing a key raises the password prompt once, not once per keystroke,
// and a dismissed prompt is told in words, with what to do.
class KeyFieldPromptsTest : public QObject
{
    Q_OBJECT

    PrivateSecretService::DismissingPrompter m_prompter;

private slots:
    void initTestCase()
    {
        // Never the user's own keyring: only inside the private session of the script.
        if (qgetenv("CORVANTA_PRIVATE_KEYRING") != "yes")
            QSKIP("runs only inside tests/keyring/run-with-keyring.sh, with its keyring");
        QVERIFY(m_prompter.install());
        // Locked, as after a login without the keyring's password: every write must prompt.
        const QString locked = PrivateSecretService::lock();
        QVERIFY2(locked.isEmpty(), qPrintable(locked));
        testHandler = qInstallMessageHandler(keepLogged);
    }

    void cleanupTestCase()
    {
        if (testHandler)
            qInstallMessageHandler(testHandler);
    }

    // The user dismisses the prompt to unlock the keyring, or, on a desktop with no keyring yet,
    // the prompt to choose the password of a new one (the rows run in this order: the second
    // deletes the keyring).
    void oneDismissedPromptForAKeyTyped_data()
    {
        QTest::addColumn<bool>("keyringExists");
        QTest::newRow("locked keyring") << true;
        QTest::newRow("no keyring yet") << false;
    }

    void oneDismissedPromptForAKeyTyped()
    {
        QFETCH(bool, keyringExists);
        if (!keyringExists) {
            const QDBusMessage deleted = PrivateSecretService::call(PrivateSecretService::loginCollection(),
                QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Delete"));
            QVERIFY2(deleted.type() == QDBusMessage::ReplyMessage, qPrintable(deleted.errorMessage()));
        }
        KeychainStore store;
        ApiKeyField field(QStringLiteral("Claude"), KeyStore::claudeAccount(), QStringLiteral("example.org"), store);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // Showing the field asks whether a key is stored; the typing below starts once it knows.
        QTRY_VERIFY_WITH_TIMEOUT(!field.isReading(), 60000);
        const int before = m_prompter.prompts;
        logged().clear();

        QTest::keyClicks(field.field(), QStringLiteral("sk-ant-123"));
        QTRY_VERIFY_WITH_TIMEOUT(!field.error().isEmpty(), 60000);
        // What happened and what to do, in words; the keyring's own text is for the log.
        const QString told
            = QStringLiteral("The keyring was not unlocked, so the API key was not stored. Press Return to try again.");
        QCOMPARE(field.error(), told);
        QCOMPARE(m_prompter.prompts - before, 1);
        const QString logLine = QStringLiteral("Corvanta: the keyring did not store the API key of ai_claude_key: ");
        QVERIFY2(std::any_of(logged().cbegin(), logged().cend(),
                     [&](const QString &line) { return line.startsWith(logLine) && line.size() > logLine.size(); }),
            qPrintable(logged().join(QLatin1Char('\n'))));

        // After the dismissal, typing raises no prompt; Return asks once more, with the whole key.
        QTest::keyClicks(field.field(), QStringLiteral("456"));
        QTest::keyClick(field.field(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_prompter.prompts - before, 2, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(field.removeButton()->isEnabled(), 60000); // the keyring has answered
        QCOMPARE(field.error(), told);
        QCOMPARE(field.field()->text(), QStringLiteral("sk-ant-123456"));
        QCOMPARE(KeyStoreAnswers::presence(store, KeyStore::claudeAccount()), KeyStore::Presence::absent);
        // The key itself is never logged.
        for (const QString &line : logged())
            QVERIFY2(!line.contains(QLatin1String("sk-ant")), qPrintable(line));
    }
};

QTEST_MAIN(KeyFieldPromptsTest)
#include "tst_KeyFieldPrompts.moc"
