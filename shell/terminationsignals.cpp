#include "terminationsignals.h"

#include "childprocess.h"
#include "cupswatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t writeEnd = -1;
// The first signal that came; set by the handler, read by any thread. Only a
// lock-free atomic is safe in a handler and seen by other threads in time.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");
// Read and written on the window's thread only.
bool receivedOne = false;

void notice(int signal)
{
    const int saved = errno;
    int none = 0;
    caught.compare_exchange_strong(none, signal);
    // Every question to CUPS under way ends at once: the window's thread may
    // be waiting for one (BusyWait::run), and the application ends only after it.
    CupsWatch::end(signal);
    const char byte = 1;
    if (writeEnd >= 0)
        (void)!::write(writeEnd, &byte, 1);
    errno = saved;
}

bool ignoredAtStart(int signal)
{
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    writeEnd = m_pipe[1];
    struct sigaction action = {};
    action.sa_handler = notice;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        // Whoever started us asked for it to be ignored (nohup).
        if (!ignoredAtStart(signal))
            ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        struct sigaction current = {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == notice)
            ::sigaction(signal, &action, nullptr);
    }
    writeEnd = -1;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::readPipe()
{
    char bytes[64];
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    receivedOne = true;
    ChildProcess::endAll();
    // Every event loop of the window's thread ends, a box's or the prompt's
    // included, and none starts again; nothing is written at exit.
    QCoreApplication::exit(0);
}

bool TerminationSignals::received()
{
    return receivedOne;
}

bool TerminationSignals::pending()
{
    return caught.load() != 0;
}

void TerminationSignals::endBySignal()
{
    const int signal = caught.load();
    if (signal == 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}
