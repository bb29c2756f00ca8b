/*
 * Answers every key-store request at once with "nothing found" or "nothing stored"; each callback
 * runs before its start call returns.
 */
#include "settings/UnavailableKeyStore.h"

void UnavailableKeyStore::startRead(const QString &account, ReadDone done) const
{
    Q_UNUSED(account)
    done(Read::none());
}

void UnavailableKeyStore::startSave(const QString &account, const QString &key, Done done)
{
    Q_UNUSED(account)
    if (const std::optional<Result> refused = refusal(key))
        return done(*refused);
    if (key.isEmpty())
        return done(Result::success()); // nothing was stored, so nothing is left to remove
    done(Result::failure(QStringLiteral("No keyring is available, so the key was not saved.")));
}

// Removing always succeeds, since this store never holds a key.
void UnavailableKeyStore::startRemove(const QString &account, Done done)
{
    Q_UNUSED(account)
    done(Result::success());
}

void UnavailableKeyStore::startPresence(const QString &account, PresenceDone done) const
{
    Q_UNUSED(account)
    done(Presence::absent);
}
