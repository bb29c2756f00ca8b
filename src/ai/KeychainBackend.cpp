#include "ai/KeychainBackend.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLibrary>
#include <QList>

#include <optional>

namespace KeychainBackend {

namespace {

using Kind = Choice::Kind;

enum class Desktop { plasma5, kde4, other };

// KDE of the version KDE_SESSION_VERSION names.
Desktop kdeOfItsVersion()
{
    const QByteArray version = qgetenv("KDE_SESSION_VERSION");
    if (version == "5")
        return Desktop::plasma5;
    if (version == "4")
        return Desktop::kde4;
    return Desktop::other;
}

// The desktop as QtKeychain tells it from the environment: exact values, checked in this order.
Desktop desktop()
{
    const QByteArray current = qgetenv("XDG_CURRENT_DESKTOP");
    if (current == "GNOME" || current == "Unity" || current == "XFCE")
        return Desktop::other;
    if (current == "KDE")
        return kdeOfItsVersion();
    const QByteArray session = qgetenv("DESKTOP_SESSION");
    if (session == "kde")
        return kdeOfItsVersion();
    if (session == "kde4")
        return Desktop::kde4;
    if (session == "gnome" || session == "xfce" || session == "xubuntu")
        return Desktop::other;
    if (!qgetenv("GNOME_DESKTOP_SESSION_ID").isEmpty())
        return Desktop::other;
    if (!qgetenv("KDE_FULL_SESSION").isEmpty())
        return kdeOfItsVersion();
    return Desktop::other;
}

Choice kwallet5()
{
    return { Kind::kwallet, QStringLiteral("org.kde.kwalletd5"), QStringLiteral("/modules/kwalletd5") };
}

// QtKeychain uses libsecret whenever the library loads (it is not one of its package's
// dependencies, so it may be missing).
bool libsecretLoads()
{
    static const bool loads = QLibrary(QStringLiteral("secret-1"), 0).load();
    return loads;
}

// Whether kwalletd5 answers "networkWallet" on the session bus within QtKeychain's half second.
void askKWallet5(std::function<void(bool answers)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return done(false);
    const Choice wallet = kwallet5();
    const QDBusMessage call = QDBusMessage::createMethodCall(
        wallet.walletService, wallet.walletPath, QStringLiteral("org.kde.KWallet"), QStringLiteral("networkWallet"));
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 500));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [done = std::move(done)](QDBusPendingCallWatcher *answered) {
            answered->deleteLater();
            done(!answered->isError());
        });
}

// Decides once; calls made meanwhile wait for the same answer.
std::optional<Choice> decided;
QList<std::function<void(const Choice &)>> waiting;

void settle(const Choice &choice)
{
    decided = choice;
    for (const auto &done : std::exchange(waiting, {}))
        done(choice);
}

void startDeciding()
{
    switch (desktop()) {
    case Desktop::kde4:
        return settle({ Kind::kwallet, QStringLiteral("org.kde.kwalletd"), QStringLiteral("/modules/kwalletd") });
    case Desktop::plasma5:
        // Without an answering kwalletd5 and without libsecret, QtKeychain still writes to
        // KWallet (it may be starting).
        return askKWallet5([](bool answers) {
            settle(answers || !libsecretLoads() ? kwallet5() : Choice { Kind::secretService, {}, {} });
        });
    case Desktop::other:
        if (libsecretLoads())
            return settle({ Kind::secretService, {}, {} });
        return askKWallet5([](bool answers) { settle(answers ? kwallet5() : Choice {}); });
    }
}

} // namespace

void decide(std::function<void(const Choice &)> done)
{
    if (decided)
        return done(*decided);
    waiting.append(std::move(done));
    if (waiting.size() == 1)
        startDeciding();
}

} // namespace KeychainBackend
