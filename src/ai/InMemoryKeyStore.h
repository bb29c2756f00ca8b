#pragma once

#include "ai/KeyPresenceChanges.h"
#include "ai/KeyStore.h"

#include <QHash>
#include <QList>

#include <utility>

// A key store that keeps keys in this object only: for tests, and wherever nothing may be
// written. It answers before each call returns, unless holdReads keeps reads waiting until
// answerReads, as a keyring asking for its password does. failNext makes the next save or
// removal fail, failReads every read, as a locked keyring would.
class InMemoryKeyStore : public KeyStore
{
public:
    void startRead(const QString &account, ReadDone done) const override
    {
        ++reads;
        if (holdReads)
            m_heldReads.append({ account, std::move(done) });
        else
            done(readNow(account));
    }
    void startSave(const QString &account, const QString &key, Done done) override
    {
        if (const std::optional<Result> refused = refusal(key))
            return done(*refused);
        if (takeFailure())
            return done(Result::failure(QStringLiteral("The keyring is not available.")));
        if (key.isEmpty())
            m_keys.remove(account);
        else
            m_keys.insert(account, key);
        done(Result::success());
    }
    void startRemove(const QString &account, Done done) override
    {
        if (takeFailure())
            return done(Result::failure(QStringLiteral("The keyring is not available.")));
        m_keys.remove(account);
        done(Result::success());
    }
    void startPresence(const QString &account, PresenceDone done) const override
    {
        done(m_keys.contains(account) ? Presence::stored : Presence::absent);
    }

    // What a test sets up or looks at directly, as another program would (nothing is announced);
    // setting "" removes the key.
    void set(const QString &account, const QString &key)
    {
        if (key.isEmpty())
            m_keys.remove(account);
        else
            m_keys.insert(account, key);
    }
    QString stored(const QString &account) const { return m_keys.value(account); }
    bool has(const QString &account) const { return m_keys.contains(account); }

    // Answers the reads held so far, in order, with what the store holds now.
    void answerReads()
    {
        for (HeldRead &read : std::exchange(m_heldReads, {}))
            read.done(readNow(read.account));
    }
    qsizetype heldReads() const { return m_heldReads.size(); }

    bool failNext = false;
    bool failReads = false;
    bool holdReads = false;
    mutable int reads = 0;

private:
    struct HeldRead
    {
        QString account;
        ReadDone done;
    };

    Read readNow(const QString &account) const
    {
        if (failReads)
            return Read::failure(QStringLiteral("The keyring was not unlocked, so the API key could not be read."));
        return m_keys.contains(account) ? Read::found(m_keys.value(account)) : Read::none();
    }
    bool takeFailure() { return std::exchange(failNext, false); }
    // A save or removal that changed whether a key is stored is announced, as the keyring's is.
    void announce(const QString &account, bool had) const
    {
        if (had != has(account))
            emit KeyPresenceChanges::shared().changed(account);
    }

    QHash<QString, QString> m_keys;
    mutable QList<HeldRead> m_heldReads;
};
