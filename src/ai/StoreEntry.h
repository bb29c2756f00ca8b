#pragma once

#include <QString>

#include <functional>

// What reading or removing an account's entry in one store of the keyring came to: done (for a
// read, with the key, empty when there was none), refused because the store was not unlocked (the
// user dismissed its prompt), or failed otherwise.
struct StoreEntry
{
    enum class Status { done, notUnlocked, failed };
    Status status = Status::done;
    QString key;

    using Done = std::function<void(const StoreEntry &)>;

    static StoreEntry read(const QString &key) { return { Status::done, key }; }
    static StoreEntry removed() { return {}; }
    static StoreEntry refused() { return { Status::notUnlocked, {} }; }
    static StoreEntry failure() { return { Status::failed, {} }; }
};
