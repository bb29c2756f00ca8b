#pragma once

#include <QString>

#include <functional>

// Which store Debian's QtKeychain (0.13) keeps keys in on this desktop, decided as it decides, so
// that whether a key is stored is asked of the store the keys are really written to:
//
// - the desktop, from the environment: XDG_CURRENT_DESKTOP exactly "GNOME", "Unity" or "XFCE" is
//   not KDE and "KDE" is; else DESKTOP_SESSION "kde" is KDE, "kde4" KDE 4, "gnome", "xfce" and
//   "xubuntu" are not; else GNOME_DESKTOP_SESSION_ID set is not KDE and KDE_FULL_SESSION set is.
//   KDE is Plasma 5 when KDE_SESSION_VERSION is "5", KDE 4 when it is "4", neither otherwise;
// - on Plasma 5, KWallet (org.kde.kwalletd5) when it answers "networkWallet" within half a
//   second, else the Secret Service through libsecret; on KDE 4, always org.kde.kwalletd;
// - anywhere else, the Secret Service whenever libsecret loads, else KWallet when kwalletd5
//   answers, else a store that cannot be asked.
//
// QtKeychain decides once, at its first job, and so does this: the answer is kept for the life of
// the program.
namespace KeychainBackend {

struct Choice
{
    enum class Kind {
        secretService, // org.freedesktop.secrets, through libsecret
        kwallet, // KWallet's own D-Bus interface, org.kde.KWallet, at walletService / walletPath
        unknown, // nothing this program can ask
    };
    Kind kind = Kind::unknown;
    QString walletService;
    QString walletPath;
};

// Calls done with the choice: at once once it is known, else when the session bus has answered
// (never waiting for it).
void decide(std::function<void(const Choice &)> done);

} // namespace KeychainBackend
