#include "ai/KeychainStore.h"

#include "ai/RemoteReply.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// What a finished job said.
struct JobResult
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QByteArray data;
};

// What the job said, now that it has finished.
JobResult resultOf(QKeychain::Job *done)
{
    JobResult result;
    result.finished = true;
    result.error = done->error();
    result.errorString = done->errorString();
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
        result.data = read->binaryData();
    return result;
}

// Never anything but the keyring: QtKeychain could otherwise keep the key in a plain file. The
// job deletes itself when it ends.
void prepare(QKeychain::Job *job)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
}

// Starts the job and waits for it, at most timeoutMs. The job deletes itself when it ends,
// also when the wait gave up on it first.
template <typename JobType> JobResult run(JobType *job, int timeoutMs)
{
    prepare(job);
    auto result = std::make_shared<JobResult>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [result, &loop](QKeychain::Job *done) {
        *result = resultOf(done);
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!result->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *result;
}

// Whether a failed write or removal failed because the keyring was not unlocked: its password
// prompt was dismissed, or could not be shown. A locked collection says so; with no keyring set
// up yet, the keyring asks for the password of a new one, and when that is dismissed the job
// names a collection that does not exist. Only that object's path tells this apart: the rest of
// the text is in the keyring's own language.
bool notUnlocked(const JobResult &result)
{
    if (result.error == QKeychain::AccessDenied || result.error == QKeychain::AccessDeniedByUser)
        return true;
    return result.errorString.contains(QLatin1String("/org/freedesktop/secrets/collection/"));
}

// A sentence for the user; the keyring's own text goes to the log only, as the user can do
// nothing with it (it never holds the key).
KeyStore::Result failure(bool removing, const QString &account, const JobResult &result)
{
    const QString what = QLatin1String(removing ? "remove" : "store");
    qWarning().noquote() << QStringLiteral("Corvanta: the keyring did not %1 the API key of %2: %3")
                                .arg(what, account, result.finished ? result.errorString : QStringLiteral("no answer"));
    if (!result.finished)
        return KeyStore::Result::failure(
            QStringLiteral("Could not %1 the API key in the keyring: the keyring did not answer.").arg(what));
    if (notUnlocked(result))
        return KeyStore::Result::failure(QStringLiteral("The keyring was not unlocked, so the API key was not %1.")
                                             .arg(QLatin1String(removing ? "removed" : "stored")));
    return KeyStore::Result::failure(QStringLiteral("Could not %1 the API key in the keyring.").arg(what));
}

} // namespace

KeychainStore::KeychainStore(QString service, int timeoutMs)
    : m_service(std::move(service))
    , m_timeoutMs(timeoutMs)
{
}

KeychainStore &KeychainStore::shared()
{
    static KeychainStore store;
    return store;
}

QString KeychainStore::load(const QString &account) const
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    const JobResult result = run(job, m_timeoutMs);
    if (!result.finished || result.error != QKeychain::NoError)
        return {};
    return RemoteReply::utf8OrEmpty(result.data);
}

KeyStore::Result KeychainStore::save(const QString &account, const QString &key)
{
    if (const std::optional<Result> refused = refusal(key))
        return *refused;
    if (key.isEmpty())
        return remove(account);
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(account);
    job->setTextData(key);
    const JobResult result = run(job, m_timeoutMs);
    if (!result.finished || result.error != QKeychain::NoError)
        return failure(false, account, result);
    return Result::success();
}

KeyStore::Result KeychainStore::remove(const QString &account)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(account);
    const JobResult result = run(job, m_timeoutMs);
    if (result.finished && (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound))
        return Result::success();
    return failure(true, account, result);
}

void KeychainStore::startSave(const QString &account, const QString &key, Done done)
{
    if (const std::optional<Result> refused = refusal(key))
        return done(*refused);
    QKeychain::Job *job = nullptr;
    if (key.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(m_service);
    } else {
        auto *write = new QKeychain::WritePasswordJob(m_service);
        write->setTextData(key);
        job = write;
    }
    job->setKey(account);
    prepare(job);
    const bool removing = key.isEmpty();
    QObject::connect(
        job, &QKeychain::Job::finished, job, [done = std::move(done), removing, account](QKeychain::Job *ended) {
            const JobResult result = resultOf(ended);
            if (result.error == QKeychain::NoError || (removing && result.error == QKeychain::EntryNotFound))
                done(Result::success());
            else
                done(failure(removing, account, result));
        });
    job->start();
}
