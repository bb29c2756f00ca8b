#pragma once

#include "model/MindMap.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Writes a map to a file on a thread of its own, so the window never waits for an auto-save:
// the map is a value whose storage its copies share, so the write works on the very map the
// window showed when it started, while the window goes on editing its own copy. One write at
// a time; its result comes back on the owner's thread, through the event loop, or at once when
// the owner waits for it with finish().
class BackgroundWriter : public QObject
{
    Q_OBJECT

public:
    // Encodes and writes map to path; false with *error on failure. Runs on the writing thread.
    using Writer = std::function<bool(const MindMap &map, const QString &path, QString *error)>;
    // The result of a write; waited is true when it comes from finish(), not from the event loop.
    using Done = std::function<void(bool written, const QString &error, bool waited)>;

    explicit BackgroundWriter(QObject *parent = nullptr);
    // Waits for a running write; its result is dropped.
    ~BackgroundWriter() override;
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // Starts writing map to path with writer; done runs once it has ended. Only while no write
    // runs (isRunning()).
    void start(Writer writer, MindMap map, const QString &path, Done done);
    // From start() until its done has run.
    bool isRunning() const { return m_job != nullptr; }
    // Blocks until the running write ends, then runs its done; nothing when none runs.
    void finish();

private:
    struct Job;
    // The end of the job numbered id, unless finish() has ended it already.
    void complete(quint64 id, bool waited);

    std::unique_ptr<Job> m_job;
    quint64 m_nextId = 1;
};
