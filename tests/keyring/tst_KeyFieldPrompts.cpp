#include "ai/KeychainStore.h"
#include "settings/ApiKeyField.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QTest>

namespace {

// The desktop's password prompt, as the keyring daemon reaches it on the session bus, standing
// in for the user who dismisses every prompt at once: each prompt is counted and refused.
class DismissingPrompter : public QDBusVirtualObject
{
public:
    static QString service() { return QStringLiteral("org.gnome.keyring.SystemPrompter"); }
    static QString path() { return QStringLiteral("/org/gnome/keyring/Prompter"); }

    int prompts = 0;

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() == QLatin1String("BeginPrompting"))
            ++prompts;
        connection.send(message.createErrorReply(
            QStringLiteral("org.gnome.keyring.Prompter.Dismissed"), QStringLiteral("The prompt was dismissed.")));
        return true;
    }
};

} // namespace

// The API key field on a real gnome-keyring whose collection is locked, in the private session
// of run-with-keyring.sh: typing a key raises the password prompt once, not once per keystroke.
class KeyFieldPromptsTest : public QObject
{
    Q_OBJECT

    DismissingPrompter m_prompter;

private slots:
    void initTestCase()
    {
        // Never the user's own keyring: only inside the private session of the script.
        if (qgetenv("CORVANTA_PRIVATE_KEYRING") != "yes")
            QSKIP("runs only inside tests/keyring/run-with-keyring.sh, with its keyring");
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerVirtualObject(DismissingPrompter::path(), &m_prompter));
        QVERIFY(bus.registerService(DismissingPrompter::service()));
        // Locked, as after a login without the keyring's password: every write must prompt.
        QDBusInterface secrets(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), bus);
        const QDBusMessage locked = secrets.call(QStringLiteral("Lock"),
            QVariant::fromValue(QList<QDBusObjectPath> {
                QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login")) }));
        QVERIFY2(locked.type() == QDBusMessage::ReplyMessage, qPrintable(locked.errorMessage()));
    }

    void oneDismissedPromptForAKeyTyped()
    {
        KeychainStore store;
        ApiKeyField field(QStringLiteral("Claude"), KeyStore::claudeAccount(), QStringLiteral("example.org"), store);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        const int before = m_prompter.prompts;

        QTest::keyClicks(field.field(), QStringLiteral("sk-ant-123"));
        QTRY_VERIFY_WITH_TIMEOUT(!field.error().isEmpty(), 60000);
        QVERIFY2(field.error().startsWith(QStringLiteral("Could not store the API key in the keyring")),
            qPrintable(field.error()));
        QCOMPARE(m_prompter.prompts - before, 1);

        // After the dismissal, typing raises no prompt; Return asks once more, with the whole key.
        QTest::keyClicks(field.field(), QStringLiteral("456"));
        QTest::keyClick(field.field(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_prompter.prompts - before, 2, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!field.error().isEmpty(), 60000);
        QCOMPARE(field.field()->text(), QStringLiteral("sk-ant-123456"));
        QCOMPARE(store.load(KeyStore::claudeAccount()), QString());
    }
};

QTEST_MAIN(KeyFieldPromptsTest)
#include "tst_KeyFieldPrompts.moc"
