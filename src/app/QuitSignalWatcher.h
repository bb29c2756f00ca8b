#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (a desktop session ending, Ctrl+C in a terminal) into a signal on
// the main thread: the handler only writes a byte to a pipe that the event loop watches, so
// no Qt code runs inside the handler. Until startUpEnded(), a signal the main thread doesn't take
// within two seconds (stuck for good while starting) ends the process as if there were no
// handler, unless a map is being written: that write ends first, however long it takes. It uses
// SIGALRM for that. One watcher per process.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignalWatcher(QObject *parent = nullptr);
    ~QuitSignalWatcher() override;

    // The window has painted: from now on a quit signal always waits for the event loop.
    void startUpEnded();

signals:
    void quitSignalled(int signalNumber);

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};
