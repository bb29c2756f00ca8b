#include "app/QuitSignalWatcher.h"

#include "model/MapWrites.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = { -1, -1 };

// The main thread takes a quit signal from its event loop, and quits the usual way, saving the
// document first. While the application starts it may not take it: the loop may not run yet, or
// never, the main thread stuck in a call that waits for a thread the system never started (Qt's
// D-Bus connection or its painting, when no thread was left to have). Nothing in the process can
// end it then but the signal itself, and no thread may be needed for that, so until the window's
// first frame is painted the handler also sets an alarm: a signal still not taken when it rings
// ends the process as the signal would have without a handler. Once the window has painted, the
// main thread is taken to be working, however long it is busy (a map written to a slow disk, the
// settings synced), and the signal waits for the loop. While starting, a map being written, or one
// written since the last ring, puts the alarm off again (the quit's own save of a map imported at
// start-up, on a slow disk).
constexpr unsigned secondsToTakeSignal = 2;
volatile sig_atomic_t untakenSignal = 0;
volatile sig_atomic_t startingUp = 1;
std::atomic<unsigned> writesEndedBeforeRing { 0 };

extern "C" void onQuitSignal(int signalNumber)
{
    const int savedErrno = errno;
    untakenSignal = signalNumber;
    writesEndedBeforeRing = MapWrites::ended();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    if (startingUp)
        ::alarm(secondsToTakeSignal);
    errno = savedErrno;
}

extern "C" void onAlarm(int)
{
    const int signalNumber = untakenSignal;
    if (signalNumber == 0)
        return;
    const unsigned writesEnded = MapWrites::ended();
    if (MapWrites::anyUnderway() || writesEndedBeforeRing.exchange(writesEnded) != writesEnded) {
        ::alarm(secondsToTakeSignal);
        return;
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

void installHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

void restoreDefault(int signalNumber)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject *parent)
    : QObject(parent)
{
    if (pipeEnds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    // A full pipe must never block the handler.
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::drain);
    installHandler(SIGALRM, onAlarm);
    installHandler(SIGTERM, onQuitSignal);
    installHandler(SIGINT, onQuitSignal);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    if (!m_notifier)
        return;
    restoreDefault(SIGTERM);
    restoreDefault(SIGINT);
    ::alarm(0);
    restoreDefault(SIGALRM);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void QuitSignalWatcher::startUpEnded()
{
    startingUp = 0;
}

void QuitSignalWatcher::drain()
{
    untakenSignal = 0;
    ::alarm(0);
    unsigned char byte = 0;
    if (::read(pipeEnds[1], &byte, 1) == 1)
        emit quitSignalled(byte);
}
