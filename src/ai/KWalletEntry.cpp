/*
 * Reads or removes a KWallet entry through a chain of D-Bus calls. openHolding asks for the
 * network wallet's name, then asks "keyDoesNotExist", which needs no password. Only when the entry
 * is there does it call "open", which may prompt the user, and then hands the wallet and handle on
 * to "readPassword" or "removeEntry". Outcomes reached before opening go to the caller's absent
 * callback, which read and remove interpret differently. Outcomes from open and after go straight
 * to done.
 */
#include "ai/KWalletEntry.h"

#include "ai/KWalletCall.h"

namespace KWalletEntry {

namespace {

// Each lambda captures a copy, so the strings outlive the call that started the chain.
struct Entry
{
    QString service;
    QString path;
    QString folder;
    QString key;
};

// Opens the network wallet when it holds the entry, then hands on its handle; an entry that is
// not there (or a wallet that does not answer) ends with absent.
void openHolding(const Entry &entry, StoreEntry::Done absent, StoreEntry::Done done,
    std::function<void(const QString &wallet, int handle)> then)
{
    KWalletCall::ask<QString>(entry.service, entry.path, QStringLiteral("networkWallet"), {},
        [entry, absent, done, then](std::optional<QString> wallet) {
            // No wallet name means kwalletd did not answer: a failure.
            if (!wallet)
                return absent(StoreEntry::failure());
            KWalletCall::ask<bool>(entry.service, entry.path, QStringLiteral("keyDoesNotExist"),
                { *wallet, entry.folder, entry.key },
                [entry, wallet = *wallet, absent, done, then](std::optional<bool> missing) {
                    if (!missing)
                        return absent(StoreEntry::failure());
                    // A missing entry reaches absent as removed, and the wallet is never opened.
                    if (*missing)
                        return absent(StoreEntry::removed());
                    // Waits for the user, since opening may show the password prompt.
                    KWalletCall::ask<int>(
                        entry.service, entry.path, QStringLiteral("open"), { wallet, qlonglong(0), entry.folder },
                        [wallet, done, then](std::optional<int> handle) {
                            // No answer from open is a failure.
                            if (!handle)
                                return done(StoreEntry::failure());
                            // A negative handle means the wallet was not opened (the user
                            // dismissed the prompt): refused.
                            if (*handle < 0)
                                return done(StoreEntry::refused());
                            then(wallet, *handle);
                        },
                        KWalletCall::Wait::user);
                });
        });
}

} // namespace

void read(const QString &service, const QString &path, const QString &folder, const QString &key, StoreEntry::Done done)
{
    const Entry entry { service, path, folder, key };
    // A wallet that does not answer could not be read; one without the entry holds no key.
    const auto absent = [done](const StoreEntry &asked) {
        // A failure stays a failure; an entry that is not there becomes a successful read of an
        // empty key.
        done(asked.status == StoreEntry::Status::failed ? asked : StoreEntry::read({}));
    };
    openHolding(entry, absent, done, [entry, done](const QString &, int handle) {
        // The folder is passed again last, matching the application argument given to open.
        KWalletCall::ask<QString>(entry.service, entry.path, QStringLiteral("readPassword"),
            { handle, entry.folder, entry.key, entry.folder }, [done](std::optional<QString> password) {
                done(password ? StoreEntry::read(*password) : StoreEntry::failure());
            });
    });
}

void remove(
    const QString &service, const QString &path, const QString &folder, const QString &key, StoreEntry::Done done)
{
    const Entry entry { service, path, folder, key };
    // Every outcome before opening, a failure included, counts as removed.
    const auto absent = [done](const StoreEntry &) { done(StoreEntry::removed()); };
    openHolding(entry, absent, done, [entry, done](const QString &, int handle) {
        KWalletCall::ask<int>(entry.service, entry.path, QStringLiteral("removeEntry"),
            { handle, entry.folder, entry.key, entry.folder }, [done](std::optional<int> status) {
                // Only an answer of 0 counts as removed; any other status, or no answer, fails.
                done(status && *status == 0 ? StoreEntry::removed() : StoreEntry::failure());
            });
    });
}

} // namespace KWalletEntry
