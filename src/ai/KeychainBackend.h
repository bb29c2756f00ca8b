#pragma once

#include <QList>
#include <QString>

// The stores Debian's QtKeychain (0.13) may keep keys in on this desktop, so that whether a key
// is stored is asked of every store it may have gone to. QtKeychain chooses once, at its first
// job:
//
// - the desktop, from the environment: XDG_CURRENT_DESKTOP exactly "GNOME", "Unity" or "XFCE" is
//   not KDE and "KDE" is; else DESKTOP_SESSION "kde" is KDE, "kde4" KDE 4, "gnome", "xfce" and
//   "xubuntu" are not; else GNOME_DESKTOP_SESSION_ID set is not KDE and KDE_FULL_SESSION set is.
//   KDE is Plasma 5 when KDE_SESSION_VERSION is "5", KDE 4 when it is "4", neither otherwise;
// - on Plasma 5, KWallet (org.kde.kwalletd5) when it answers "networkWallet" within half a
//   second, else the Secret Service through libsecret when that loads, else KWallet all the same;
//   on KDE 4, always org.kde.kwalletd;
// - anywhere else, the Secret Service whenever libsecret loads, else KWallet when kwalletd5
//   answers, else a store that cannot be asked.
//
// Its half-second wait is a race nobody else can replay: kwalletd's first answer is slow when
// D-Bus starts it on that call, and later ones are not. So on Plasma 5 with libsecret the key may
// be in either store, and both are named; everywhere else the one store is.
namespace KeychainBackend {

struct Store
{
    enum class Kind {
        secretService, // org.freedesktop.secrets, through libsecret
        kwallet, // KWallet's own D-Bus interface, org.kde.KWallet, at walletService / walletPath
    };
    Kind kind = Kind::secretService;
    QString walletService;
    QString walletPath;
};

QList<Store> possibleStores();

} // namespace KeychainBackend
