/*
 * Records, in one process-wide hash, what was last learned of each key's presence. writesEnded
 * acts as a logical clock that moves on by one at each confirmed write or removal. Answers are
 * stamped with the clock value from when they were asked, and an answer is dropped if a write of
 * that key ended after it was asked. A change is announced only when the recorded presence
 * actually changes.
 */
#include "ai/KnownKeyPresence.h"

#include "ai/KeyPresenceChanges.h"

#include <QHash>

namespace KnownKeyPresence {

namespace {

struct Known
{
    KeyStore::Presence presence = KeyStore::Presence::unknown;
    quint64 writtenAt = 0; // when a write or removal last ended
};

quint64 writesEnded = 0; // counts the writes and removals that ended, as a clock
QHash<QString, Known> known; // by service and account

QString keyOf(const QString &service, const QString &account)
{
    // The newline sits between the two parts, so service and account join into one hash key.
    return service + QLatin1Char('\n') + account;
}

} // namespace

KeyStore::Presence of(const QString &service, const QString &account)
{
    return known.value(keyOf(service, account)).presence;
}

quint64 now()
{
    return writesEnded;
}

void learnAnswer(const QString &service, const QString &account, KeyStore::Presence presence, quint64 askedAt)
{
    Known &entry = known[keyOf(service, account)];
    // Example: a question is asked at clock 3, then a write ends at 4, then the answer arrives; 4
    // > 3, so the answer is ignored.
    if (entry.writtenAt > askedAt || entry.presence == presence)
        return;
    entry.presence = presence;
    emit KeyPresenceChanges::shared().changed(account);
}

void learnWrite(const QString &service, const QString &account, KeyStore::Presence presence)
{
    Known &entry = known[keyOf(service, account)];
    const bool changed = entry.presence != presence;
    // Each confirmed write moves the clock on, so answers to questions asked before it are dropped
    // from now on.
    entry = { presence, ++writesEnded };
    if (changed)
        emit KeyPresenceChanges::shared().changed(account);
}

} // namespace KnownKeyPresence
