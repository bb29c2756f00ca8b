#include "ai/KeychainStore.h"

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
KeyStore::Result writeFailure(bool removing, const QString &account, const JobResult &result)
{
    const QString what = QLatin1String(removing ? "remove" : "store");
    logFailure(what, account, result);
    if (notUnlocked(result))
        return KeyStore::Result::failure(QStringLiteral("The keyring was not unlocked, so the API key was not %1.")
                                             .arg(QLatin1String(removing ? "removed" : "stored")));
    return KeyStore::Result::failure(QStringLiteral("Could not %1 the API key in the keyring.").arg(what));
}

// Runs the job; done gets the answer of a write or removal.
void startWrite(QKeychain::Job *job, const QString &service, const QString &account, bool removing, KeyStore::Done done)
{
    prepare(job, account);
    QObject::connect(job, &QKeychain::Job::finished, job,
        [done = std::move(done), removing, service, account](QKeychain::Job *ended) {
            const JobResult result = resultOf(ended);
            if (result.error == QKeychain::NoError || (removing && result.error == QKeychain::EntryNotFound)) {
                KnownKeyPresence::learnWrite(
                    service, account, removing ? KeyStore::Presence::absent : KeyStore::Presence::stored);
                done(KeyStore::Result::success());
            } else {
                done(writeFailure(removing, account, result));
            }
        });
    job->start();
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

// What a read that QtKeychain answered "not found" means. Where no key is stored, or where that
// cannot be known, it is no key. A key that is there all the same could not be read: in the
// Secret Service because the user dismissed the prompt to unlock it (which QtKeychain reports as
// "not found"); in KWallet because the entry is not a password.
void notFound(const QString &service, const QString &account, KeyStore::ReadDone done)
{
    askPresence(service, account, [done = std::move(done)](const KeychainPresence::Answer &answer) {
        if (answer.presence != KeyStore::Presence::stored)
            return done(KeyStore::Read::none());
        done(KeyStore::Read::failure(answer.inSecretService
                ? QStringLiteral("The keyring was not unlocked, so the API key could not be read.")
                : QStringLiteral("Could not read the API key from the keyring.")));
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
            done(KeyStore::Read::failure(notUnlocked(result)
                    ? QStringLiteral("The keyring was not unlocked, so the API key could not be read.")
                    : QStringLiteral("Could not read the API key from the keyring.")));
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
    auto *write = new QKeychain::WritePasswordJob(m_service);
    write->setTextData(key);
    startWrite(write, m_service, account, false, std::move(done));
}

void KeychainStore::startRemove(const QString &account, Done done)
{
    startWrite(new QKeychain::DeletePasswordJob(m_service), m_service, account, true, std::move(done));
}

void KeychainStore::startPresence(const QString &account, PresenceDone done) const
{
    askPresence(m_service, account,
        [done = std::move(done)](const KeychainPresence::Answer &answer) { done(answer.presence); });
}
