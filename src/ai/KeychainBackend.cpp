#include "ai/KeychainBackend.h"

#include <QLibrary>

namespace KeychainBackend {

namespace {

using Kind = Store::Kind;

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

Store kwallet5()
{
    return { Kind::kwallet, QStringLiteral("org.kde.kwalletd5"), QStringLiteral("/modules/kwalletd5") };
}

Store secretService()
{
    return { Kind::secretService, {}, {} };
}

// QtKeychain uses libsecret whenever the library loads (it is not one of its package's
// dependencies, so it may be missing).
bool libsecretLoads()
{
    static const bool loads = QLibrary(QStringLiteral("secret-1"), 0).load();
    return loads;
}

} // namespace

QList<Store> possibleStores()
{
    switch (desktop()) {
    case Desktop::kde4:
        return { { Kind::kwallet, QStringLiteral("org.kde.kwalletd"), QStringLiteral("/modules/kwalletd") } };
    case Desktop::plasma5:
        if (libsecretLoads())
            return { kwallet5(), secretService() };
        return { kwallet5() };
    case Desktop::other:
        break;
    }
    // Without libsecret only kwalletd5 can have taken the key; when it does not answer either,
    // nothing can be asked and nothing was stored.
    return { libsecretLoads() ? secretService() : kwallet5() };
}

} // namespace KeychainBackend
