#include "settings/UnavailableKeyStore.h"

QString UnavailableKeyStore::load(const QString &account) const
{
    Q_UNUSED(account)
    return {};
}

KeyStore::Result UnavailableKeyStore::save(const QString &account, const QString &key)
{
    Q_UNUSED(account)
    if (const std::optional<Result> refused = refusal(key))
        return *refused;
    if (key.isEmpty())
        return Result::success(); // nothing was stored, so nothing is left to remove
    return Result::failure(QStringLiteral("No keyring is available, so the key was not saved."));
}

KeyStore::Result UnavailableKeyStore::remove(const QString &account)
{
    Q_UNUSED(account)
    return Result::success();
}
