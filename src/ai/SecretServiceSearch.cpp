#include "ai/SecretServiceSearch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace SecretServiceSearch {

void start(const QMap<QString, QString> &attributes, std::function<void(std::optional<bool> found)> done)
{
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
            const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> reply = *answered;
            if (reply.isError()) {
                qWarning().noquote() << QStringLiteral("Corvanta: the keyring did not say whether a key is stored: %1")
                                            .arg(reply.error().message());
                return done(std::nullopt);
            }
            done(!reply.argumentAt<0>().isEmpty() || !reply.argumentAt<1>().isEmpty());
        });
}

} // namespace SecretServiceSearch
