#include "ai/KeychainStore.h"

#include "ai/KeychainEntries.h"
#include "ai/KeychainPresence.h"
#include "ai/KnownKeyPresence.h"
#include "ai/RemoteReply.h"

#include <QDebug>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// What a finished job said.
struct JobResult
{
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
};

JobResult resultOf(const QKeychain::Job *done)
{
    return { done->error(), done->errorString() };
}

// Never anything but the keyring: QtKeychain could otherwise keep the key in a plain file. The
// job deletes itself when it ends.
void prepare(QKeychain::Job *job, const QString &account)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(account);
}

// Whether a job failed because the keyring was not unlocked: its password prompt was
// dismissed, or could not be shown. A locked collection says so; with no keyring set up yet,
// the keyring asks for the password of a new one, and when that is dismissed the job names a
// collection that does not exist. Only that object's path tells this apart: the rest of the
// text is in the keyring's own language.
bool notUnlocked(const JobResult &result)
{
    if (result.error == QKeychain::AccessDenied || result.error == QKeychain::AccessDeniedByUser)
        return true;
    return result.errorString.contains(QLatin1String("/org/freedesktop/secrets/collection/"));
}

// The keyring's own text goes to the log only, as the user can do nothing with it (it never
// holds the key).
void logFailure(const QString &what, const QString &account, const JobResult &result)
{
    qWarning().noquote() << QStringLiteral("Corvanta: the keyring did not %1 the API key of %2: %3")
                                .arg(what, account, result.errorString);
}

// A sentence for the user about a failed write or removal.
KeyStore::Result writeFailure(bool removing, bool notUnlocked)
{
    if (notUnlocked)
        return KeyStore::Result::failure(QStringLiteral("The keyring was not unlocked, so the API key was not %1.")
                                             .arg(QLatin1String(removing ? "removed" : "stored")));
    return KeyStore::Result::failure(
        QStringLiteral("Could not %1 the API key in the keyring.").arg(QLatin1String(removing ? "remove" : "store")));
}

// A sentence for the user about a failed read.
KeyStore::Read readFailure(bool notUnlocked)
{
    return KeyStore::Read::failure(notUnlocked
            ? QStringLiteral("The keyring was not unlocked, so the API key could not be read.")
            : QStringLiteral("Could not read the API key from the keyring."));
}

// Removes the account's key from every store, not only the one QtKeychain chose this run: so a
// key written next is the only one, and a removed key is gone everywhere. Where there is only one
// store, QtKeychain's own job reaches it and then is called at once. A removal that did not work
// ends the write with its failure.
void removeFromEveryStore(
    const QString &service, const QString &account, bool removing, std::function<void()> then, KeyStore::Done done)
{
    if (KeychainBackend::possibleStores().size() < 2)
        return then();
    KeychainEntries::removeFromEvery(
        service, account, [removing, then = std::move(then), done = std::move(done)](const StoreEntry &removed) {
            if (removed.status == StoreEntry::Status::done)
                return then();
            done(writeFailure(removing, removed.status == StoreEntry::Status::notUnlocked));
        });
}

// Runs the job makeJob makes, once no other store holds the key; done gets the answer of the
// write or removal.
void startWrite(std::function<QKeychain::Job *()> makeJob, const QString &service, const QString &account,
    bool removing, KeyStore::Done done)
{
    const auto run = [makeJob = std::move(makeJob), service, account, removing, done] {
        QKeychain::Job *job = makeJob();
        prepare(job, account);
        QObject::connect(
            job, &QKeychain::Job::finished, job, [done, removing, service, account](QKeychain::Job *ended) {
                const JobResult result = resultOf(ended);
                if (result.error == QKeychain::NoError || (removing && result.error == QKeychain::EntryNotFound)) {
                    KnownKeyPresence::learnWrite(
                        service, account, removing ? KeyStore::Presence::absent : KeyStore::Presence::stored);
                    return done(KeyStore::Result::success());
                }
                logFailure(QLatin1String(removing ? "remove" : "store"), account, result);
                done(writeFailure(removing, notUnlocked(result)));
            });
        job->start();
    };
    removeFromEveryStore(service, account, removing, run, std::move(done));
}

// Asks every store QtKeychain may have written to, and remembers the answer.
void askPresence(
    const QString &service, const QString &account, std::function<void(const KeychainPresence::Answer &)> done)
{
    const quint64 askedAt = KnownKeyPresence::now();
    KeychainPresence::start(
        service, account, [service, account, askedAt, done = std::move(done)](const KeychainPresence::Answer &answer) {
            KnownKeyPresence::learnAnswer(service, account, answer.presence, askedAt);
            done(answer);
        });
}

// Reads the key from the store that holds it, without QtKeychain.
void readDirectly(
    const KeychainBackend::Store &store, const QString &service, const QString &account, KeyStore::ReadDone done)
{
    KeychainEntries::read(store, service, account, [done = std::move(done)](const StoreEntry &read) {
        if (read.status != StoreEntry::Status::done)
            return done(readFailure(read.status == StoreEntry::Status::notUnlocked));
        done(read.key.isEmpty() ? KeyStore::Read::none() : KeyStore::Read::found(read.key));
    });
}

// What a read that QtKeychain answered "not found" means. Where no key is stored, or where that
// cannot be known, it is no key. Where QtKeychain may have chosen either of two stores, the key
// may well be in the one it did not choose this run (written in a run that chose that one), and
// its answer does not say which store it asked: the key is read from the store that holds it
// (which, when that was QtKeychain's own Secret Service and the user dismissed its prompt, asks
// to be unlocked once more). Where there is one store, the key is there all the same but could
// not be read: in the Secret Service because the user dismissed the prompt to unlock it (which
// QtKeychain reports as "not found"); in KWallet because the entry is not a password.
void notFound(const QString &service, const QString &account, KeyStore::ReadDone done)
{
    askPresence(service, account, [service, account, done = std::move(done)](const KeychainPresence::Answer &answer) {
        if (answer.presence != KeyStore::Presence::stored)
            return done(KeyStore::Read::none());
        const KeychainBackend::Store &holding = answer.holding.first();
        if (KeychainBackend::possibleStores().size() > 1)
            return readDirectly(holding, service, account, done);
        done(readFailure(holding.kind == KeychainBackend::Store::Kind::secretService));
    });
}

// Reads the key with QtKeychain, which may unlock the keyring.
void readWithQtKeychain(const QString &service, const QString &account, KeyStore::ReadDone done)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    prepare(job, account);
    QObject::connect(
        job, &QKeychain::Job::finished, job, [service, done = std::move(done), account](QKeychain::Job *ended) {
            const JobResult result = resultOf(ended);
            if (result.error == QKeychain::NoError) {
                // A stored value that is not text can't go into a request: it counts as no key.
                const QString key
                    = RemoteReply::utf8OrEmpty(static_cast<QKeychain::ReadPasswordJob *>(ended)->binaryData());
                return done(key.isEmpty() ? KeyStore::Read::none() : KeyStore::Read::found(key));
            }
            if (result.error == QKeychain::EntryNotFound)
                return notFound(service, account, done);
            logFailure(QStringLiteral("read"), account, result);
            done(readFailure(notUnlocked(result)));
        });
    job->start();
}

} // namespace

KeychainStore::KeychainStore(QString service)
    : m_service(std::move(service))
{
}

KeychainStore &KeychainStore::shared()
{
    static KeychainStore store;
    return store;
}

void KeychainStore::startRead(const QString &account, ReadDone done) const
{
    switch (KnownKeyPresence::of(m_service, account)) {
    case Presence::absent:
        // Nothing is asked of the keyring for a key known to be absent: a wallet would ask for
        // its password only to find nothing. Answered later all the same, as the keyring would.
        QTimer::singleShot(0, [done = std::move(done)] { done(Read::none()); });
        return;
    case Presence::stored:
        return readWithQtKeychain(m_service, account, std::move(done));
    case Presence::unknown:
        // Asked first, which unlocks nothing.
        askPresence(m_service, account,
            [service = m_service, account, done = std::move(done)](const KeychainPresence::Answer &answer) {
                if (answer.presence == Presence::absent)
                    return done(Read::none());
                readWithQtKeychain(service, account, done);
            });
        return;
    }
}

void KeychainStore::startSave(const QString &account, const QString &key, Done done)
{
    if (const std::optional<Result> refused = refusal(key))
        return done(*refused);
    if (key.isEmpty())
        return startRemove(account, std::move(done));
    startWrite(
        [service = m_service, key] {
            auto *write = new QKeychain::WritePasswordJob(service);
            write->setTextData(key);
            return write;
        },
        m_service, account, false, std::move(done));
}

void KeychainStore::startRemove(const QString &account, Done done)
{
    startWrite([service = m_service] { return new QKeychain::DeletePasswordJob(service); }, m_service, account, true,
        std::move(done));
}

void KeychainStore::startPresence(const QString &account, PresenceDone done) const
{
    askPresence(m_service, account,
        [done = std::move(done)](const KeychainPresence::Answer &answer) { done(answer.presence); });
}
