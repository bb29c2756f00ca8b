#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

#include <functional>
#include <optional>

// One call of KWallet's D-Bus interface (org.kde.KWallet at service / path on the session bus),
// answered later: then gets the answer, or nothing after an error (which goes to the log, and
// never holds a key). A call that may ask the user for the wallet's password ("open") waits for
// as long as the user takes; any other gives up after D-Bus's own timeout.
namespace KWalletCall {

enum class Wait { bus, user };

template <typename Answer>
void ask(const QString &service, const QString &path, const QString &method, const QVariantList &arguments,
    std::function<void(std::optional<Answer>)> then, Wait wait = Wait::bus)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return then(std::nullopt);
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.kde.KWallet"), method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, wait == Wait::user ? INT_MAX : -1));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [method, then = std::move(then)](QDBusPendingCallWatcher *answered) {
            answered->deleteLater();
            const QDBusPendingReply<Answer> reply = *answered;
            if (reply.isError()) {
                qWarning().noquote() << QStringLiteral("Corvanta: the wallet did not answer %1: %2")
                                            .arg(method, reply.error().message());
                return then(std::nullopt);
            }
            then(reply.value());
        });
}

} // namespace KWalletCall
