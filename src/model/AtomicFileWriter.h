#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A file written whole or not at all, taken in pieces as they are made (a picture's strips, say):
// open() finds the file that path names (links followed as the kernel follows them, so the
// target is the file a read of path reaches) and starts a temporary file beside it, write()
// adds to it, and commit() flushes it to the disk and puts it in place of the target in one
// rename. Readers only ever see the old or the new content. Until commit() succeeds nothing
// changes at the target: cancel(), close() or destruction throw the new bytes away.
//
// On Linux the temporary file has no name until commit() (O_TMPFILE), so a crash while writing
// leaves nothing behind; only a crash in the instant between naming it and the rename can leave
// one, under a short name of its own (see AtomicFile::leftoverPrefix) that the next write of the
// same file removes. An existing target keeps its permissions and, where the user may give it,
// its group; a link at path stays a link. Hard links to the target split: the other names keep
// the old content. A target that is read-only or no regular file (a pipe, a device) is refused.
class AtomicFileWriter : public QIODevice
{
    Q_OBJECT

public:
    explicit AtomicFileWriter(const QString &path, QObject *parent = nullptr);
    ~AtomicFileWriter() override;

    // Only QIODevice::WriteOnly (Truncate and Unbuffered may be added) is taken.
    bool open(OpenMode mode = WriteOnly) override;
    // Puts what was written in place of the target; false (with errorMessage()) when it can't,
    // and then the target is as it was. The writer is closed either way.
    bool commit();
    // Throws away what was written; the target stays as it was.
    void cancel();
    // Same as cancel(): a writer is finished only by commit().
    void close() override;
    bool isSequential() const override { return true; }

    // The path as given.
    QString path() const { return m_path; }
    // The file a commit replaces (known once open() succeeded).
    QString targetPath() const { return m_target; }
    // "Could not write "<path>": <reason>" after a failure (errorString() holds the reason), or
    // ""<path>" is read-only." when the target is a read-only file.
    QString errorMessage() const;
    // Whether a write of path is refused because the file it reaches is one the user made
    // read-only (as open() decides it).
    static bool isReadOnlyTarget(const QString &path);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(int errorNumber);
    bool fail(const QString &reason);
    bool flushPending();
    void discard();

    QString m_path;
    QString m_target;
    QByteArray m_temp; // the temporary file's name, once it has one
    QByteArray m_pending; // written but not yet handed to the file
    int m_fd = -1;
    bool m_named = false;
    bool m_failed = false;
    bool m_readOnly = false; // the target is a file the user made read-only
};
