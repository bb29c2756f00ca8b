#include "ai/KWalletSearch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace KWalletSearch {

namespace {

using Done = std::function<void(std::optional<bool>)>;

// Calls the method of KWallet's interface; then gets the answer, or nothing after an error.
template <typename Answer>
void ask(const QString &service, const QString &path, const QString &method, const QVariantList &arguments,
    std::function<void(std::optional<Answer>)> then)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.kde.KWallet"), method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [then = std::move(then)](QDBusPendingCallWatcher *answered) {
            answered->deleteLater();
            const QDBusPendingReply<Answer> reply = *answered;
            if (reply.isError()) {
                qWarning().noquote() << QStringLiteral("Corvanta: the wallet did not say whether a key is stored: %1")
                                            .arg(reply.error().message());
                return then(std::nullopt);
            }
            then(reply.value());
        });
}

} // namespace

void start(const QString &service, const QString &path, const QString &folder, const QString &key, Done done)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return done(std::nullopt);
    // The wallet QtKeychain opens is the network wallet; its name is asked first.
    ask<QString>(service, path, QStringLiteral("networkWallet"), {},
        [service, path, folder, key, done = std::move(done)](std::optional<QString> wallet) {
            if (!wallet)
                return done(std::nullopt);
            ask<bool>(service, path, QStringLiteral("keyDoesNotExist"), { *wallet, folder, key },
                [done](std::optional<bool> missing) { done(missing ? std::optional<bool>(!*missing) : std::nullopt); });
        });
}

} // namespace KWalletSearch
