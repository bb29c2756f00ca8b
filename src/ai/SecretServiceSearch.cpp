/*
 * Sends a SearchItems call to the Secret Service on the session bus and gives the caller the two
 * lists it returns: unlocked item paths first, then locked ones. start reduces that answer to
 * whether either list holds an item. Both functions return before the answer arrives, except when
 * there is no session bus; then done runs at once with nothing.
 */
#include "ai/SecretServiceSearch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace SecretServiceSearch {

void findItems(const QMap<QString, QString> &attributes, std::function<void(std::optional<Items>)> done)
{
    // The attribute map must be registered as a D-Bus type before it can be marshalled. The
    // function-local static does this once, on the first search.
    static const QMetaType registered = qDBusRegisterMetaType<QMap<QString, QString>>();
    Q_UNUSED(registered)
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("SearchItems"));
    call << QVariant::fromValue(attributes);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return done(std::nullopt);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [done = std::move(done)](QDBusPendingCallWatcher *answered) {
            answered->deleteLater();
            // The typed reply checks the answer's signature. An error reply, or one whose
            // arguments are not two lists of object paths, reaches done as nothing.
            const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> reply = *answered;
            if (reply.isError()) {
                qWarning().noquote() << QStringLiteral("Corvanta: the keyring did not say whether a key is stored: %1")
                                            .arg(reply.error().message());
                return done(std::nullopt);
            }
            done(Items { reply.argumentAt<0>(), reply.argumentAt<1>() });
        });
}

void start(const QMap<QString, QString> &attributes, std::function<void(std::optional<bool> found)> done)
{
    findItems(attributes, [done = std::move(done)](std::optional<Items> items) {
        // An empty result is false and a failed search is nothing, so callers can tell "no key
        // stored" from "could not ask".
        done(items ? std::optional<bool>(!items->unlocked.isEmpty() || !items->locked.isEmpty()) : std::nullopt);
    });
}

} // namespace SecretServiceSearch
