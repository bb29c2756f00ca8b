#include "app/BackgroundWriter.h"

#include <system_error>
#include <thread>

struct BackgroundWriter::Job
{
    quint64 id = 0;
    Done done;
    // Set by the writing thread; read only after it has been joined.
    bool written = false;
    QString error;
    std::thread thread;
};

BackgroundWriter::BackgroundWriter(QObject *parent)
    : QObject(parent)
{
}

BackgroundWriter::~BackgroundWriter()
{
    if (m_job && m_job->thread.joinable())
        m_job->thread.join();
}

void BackgroundWriter::start(Writer writer, MindMap map, const QString &path, Done done)
{
    Q_ASSERT(!m_job);
    m_job = std::make_unique<Job>();
    Job *job = m_job.get();
    job->id = m_nextId++;
    job->done = std::move(done);
    const auto write = [this, job, writer = std::move(writer), map = std::move(map), path] {
        job->written = writer(map, path, &job->error);
        // Back on the owner's thread; a job that finish() ended meanwhile is not ended twice, and
        // a writer destroyed meanwhile takes the call with it.
        QMetaObject::invokeMethod(
            this, [this, id = job->id] { complete(id, false); }, Qt::QueuedConnection);
    };
    try {
        job->thread = std::thread(write); // a copy: the map's storage is shared, not copied
    } catch (const std::system_error &) {
        // No thread to be had (an address-space or thread limit): the map is written here rather
        // than not at all, and its result still comes through the event loop.
        write();
    }
}

void BackgroundWriter::finish()
{
    if (m_job)
        complete(m_job->id, true);
}

void BackgroundWriter::complete(quint64 id, bool waited)
{
    if (!m_job || m_job->id != id)
        return;
    if (m_job->thread.joinable())
        m_job->thread.join();
    // Taken first: done may start the next write.
    const std::unique_ptr<Job> job = std::move(m_job);
    job->done(job->written, job->error, waited);
}
