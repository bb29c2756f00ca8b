#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

// The Secret Service of the private session of run-with-keyring.sh, as a test drives it over
// D-Bus: the login collection locked and unlocked, and the desktop's password prompt played by
// the test, which dismisses every prompt at once and counts them.
namespace PrivateSecretService {

// The desktop's password prompt, as the keyring daemon reaches it on the session bus, standing
// in for the user who dismisses every prompt at once: each prompt is counted and refused.
class DismissingPrompter : public QDBusVirtualObject
{
public:
    static QString service() { return QStringLiteral("org.gnome.keyring.SystemPrompter"); }
    static QString path() { return QStringLiteral("/org/gnome/keyring/Prompter"); }

    int prompts = 0;

    // Takes the prompter's name on the session bus.
    bool install()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.registerVirtualObject(path(), this) && bus.registerService(service());
    }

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

inline QString loginCollection()
{
    return QStringLiteral("/org/freedesktop/secrets/collection/login");
}

inline QDBusMessage call(
    const QString &path, const QString &interface, const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// Locks the login collection, as after a login without the keyring's password; an error text,
// or "" when it worked.
inline QString lock()
{
    const QDBusMessage locked = call(QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"),
        { QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(loginCollection()) }) });
    return locked.type() == QDBusMessage::ReplyMessage ? QString() : locked.errorMessage() + QStringLiteral(" ");
}

// Unlocks the login collection with its password (that of run-with-keyring.sh) through the
// daemon's own interface, which asks no prompter; an error text, or "" when it worked.
inline QString unlockWithPassword()
{
    const QDBusMessage session
        = call(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
            QStringLiteral("OpenSession"), { QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString())) });
    if (session.type() != QDBusMessage::ReplyMessage)
        return session.errorMessage() + QStringLiteral(" ");
    const QDBusObjectPath sessionPath = session.arguments().at(1).value<QDBusObjectPath>();
    QDBusArgument secret;
    secret.beginStructure();
    secret << sessionPath << QByteArray() << QByteArray("corvanta-test") << QStringLiteral("text/plain");
    secret.endStructure();
    const QDBusMessage unlocked = call(QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
        QStringLiteral("UnlockWithMasterPassword"),
        { QVariant::fromValue(QDBusObjectPath(loginCollection())), QVariant::fromValue(secret) });
    return unlocked.type() == QDBusMessage::ReplyMessage ? QString() : unlocked.errorMessage() + QStringLiteral(" ");
}

} // namespace PrivateSecretService
