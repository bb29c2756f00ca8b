#include "ai/SecretServiceEntry.h"

#include "ai/RemoteReply.h"
#include "ai/SecretServicePrompt.h"
#include "ai/SecretServiceSearch.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDebug>

#include <memory>

namespace SecretServiceEntry {

namespace {

using Items = QList<QDBusObjectPath>;
using Then = std::function<void(std::optional<QDBusMessage>)>;

const QString secrets = QStringLiteral("org.freedesktop.secrets");

// Calls the method; then gets the reply, or nothing after an error (logged; it never holds a
// key). A call that may show a prompt returns the prompt's path: the prompt itself is waited for.
void call(
    const QString &path, const QString &interface, const QString &method, const QVariantList &arguments, Then then)
{
    QDBusMessage message = QDBusMessage::createMethodCall(secrets, path, interface, method);
    message.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [method, then = std::move(then)](QDBusPendingCallWatcher *answered) {
            answered->deleteLater();
            if (answered->isError()) {
                qWarning().noquote() << QStringLiteral("Corvanta: the keyring did not answer %1: %2")
                                            .arg(method, answered->error().message());
                return then(std::nullopt);
            }
            then(answered->reply());
        });
}

// Unlocks the locked items, prompting when the keyring asks to; done with the outcome.
void unlock(const Items &locked, StoreEntry::Done done)
{
    if (locked.isEmpty())
        return done(StoreEntry::removed());
    call(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("Unlock"), { QVariant::fromValue(locked) }, [done](std::optional<QDBusMessage> reply) {
            if (!reply || reply->arguments().size() < 2)
                return done(StoreEntry::failure());
            SecretServicePrompt::run(reply->arguments().at(1).value<QDBusObjectPath>(),
                [done](bool completed) { done(completed ? StoreEntry::removed() : StoreEntry::refused()); });
        });
}

// Finds the items and unlocks them; then gets them all. Done gets unanswered when the search
// failed and none when it found nothing, or the outcome of an unlock that did not work.
void findUnlocked(const QMap<QString, QString> &attributes, const StoreEntry &unanswered, const StoreEntry &none,
    StoreEntry::Done done, std::function<void(const Items &)> then)
{
    SecretServiceSearch::findItems(
        attributes, [unanswered, none, done, then = std::move(then)](std::optional<SecretServiceSearch::Items> found) {
            if (!found)
                return done(unanswered);
            const Items all = found->unlocked + found->locked;
            if (all.isEmpty())
                return done(none);
            unlock(found->locked, [all, done, then](const StoreEntry &unlocked) {
                if (unlocked.status != StoreEntry::Status::done)
                    return done(unlocked);
                then(all);
            });
        });
}

// The value of a secret as GetSecret gives it: a (session, parameters, value, content type).
std::optional<QByteArray> secretValue(const QDBusMessage &reply)
{
    if (reply.arguments().isEmpty())
        return std::nullopt;
    const QDBusArgument secret = reply.arguments().at(0).value<QDBusArgument>();
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
    secret.beginStructure();
    secret >> session >> parameters >> value >> contentType;
    secret.endStructure();
    return value;
}

// Deletes the items one after another, each perhaps with a prompt of its own.
void deleteEach(std::shared_ptr<Items> items, StoreEntry::Done done)
{
    if (items->isEmpty())
        return done(StoreEntry::removed());
    const QDBusObjectPath item = items->takeFirst();
    call(item.path(), QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Delete"), {},
        [items, done](std::optional<QDBusMessage> reply) {
            if (!reply || reply->arguments().isEmpty())
                return done(StoreEntry::failure());
            SecretServicePrompt::run(reply->arguments().at(0).value<QDBusObjectPath>(), [items, done](bool completed) {
                if (!completed)
                    return done(StoreEntry::refused());
                deleteEach(items, done);
            });
        });
}

} // namespace

void read(const QMap<QString, QString> &attributes, StoreEntry::Done done)
{
    findUnlocked(attributes, StoreEntry::failure(), StoreEntry::read({}), done, [done](const Items &items) {
        // The value travels unencrypted over the session bus, as libsecret's own "plain" session
        // does when the bus is private to the user.
        call(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
            QStringLiteral("OpenSession"), { QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString())) },
            [item = items.first(), done](std::optional<QDBusMessage> opened) {
                if (!opened || opened->arguments().size() < 2)
                    return done(StoreEntry::failure());
                const QDBusObjectPath session = opened->arguments().at(1).value<QDBusObjectPath>();
                call(item.path(), QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("GetSecret"),
                    { QVariant::fromValue(session) }, [session, done](std::optional<QDBusMessage> got) {
                        call(session.path(), QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close"),
                            {}, [](std::optional<QDBusMessage>) {});
                        const std::optional<QByteArray> value = got ? secretValue(*got) : std::nullopt;
                        done(value ? StoreEntry::read(RemoteReply::utf8OrEmpty(*value)) : StoreEntry::failure());
                    });
            });
    });
}

void remove(const QMap<QString, QString> &attributes, StoreEntry::Done done)
{
    findUnlocked(attributes, StoreEntry::removed(), StoreEntry::removed(), done,
        [done](const Items &items) { deleteEach(std::make_shared<Items>(items), done); });
}

} // namespace SecretServiceEntry
