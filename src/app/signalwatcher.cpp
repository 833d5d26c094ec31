#include "app/signalwatcher.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessaly {

namespace {

    constexpr int kWatched[] = { SIGTERM, SIGINT, SIGHUP };

    int g_fds[2] = { -1, -1 };
    struct sigaction g_old[std::size(kWatched)];
    struct sigaction g_oldAlarm;
    unsigned g_graceSeconds = SignalWatcher::kGraceSeconds;
    std::atomic<int> g_first { 0 }; // the first termination signal, 0 before one came
    static_assert(std::atomic<int>::is_always_lock_free);

    void say(const char* text)
    {
        std::size_t length = 0;
        while (text[length] != '\0')
            ++length;
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, text, length);
    }

    [[noreturn]] void endNow(int signalNumber)
    {
        say("tessaly: ended without closing its windows, which did not answer in time; a draft "
            "of the note being typed is kept in the note store and offered at the next start\n");
        ::_exit(128 + signalNumber);
    }

    void onSignal(int signalNumber)
    {
        const int saved = errno;
        int expected = 0;
        if (!g_first.compare_exchange_strong(expected, signalNumber))
            endNow(expected); // asked twice: the reader wants it ended now
        ::alarm(g_graceSeconds);
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // Nothing else is async-signal-safe enough to do here.
        [[maybe_unused]] const auto n = ::write(g_fds[0], &byte, 1);
        errno = saved;
    }

    void onGraceOver(int)
    {
        endNow(g_first.load());
    }

} // namespace

SignalWatcher::SignalWatcher(QObject* parent, unsigned graceSeconds)
    : QObject(parent)
{
    if (g_fds[0] >= 0)
        return; // another watcher owns the handlers
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0) {
        g_fds[0] = g_fds[1] = -1;
        return;
    }
    for (int fd : g_fds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::onReadable);

    g_graceSeconds = graceSeconds;
    g_first = 0;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    for (const int watched : kWatched)
        sigaddset(&sa.sa_mask, watched);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        ::sigaction(kWatched[i], &sa, &g_old[i]);
    struct sigaction grace = {};
    grace.sa_handler = onGraceOver;
    sigemptyset(&grace.sa_mask);
    ::sigaction(SIGALRM, &grace, &g_oldAlarm);
}

SignalWatcher::~SignalWatcher()
{
    if (!m_notifier)
        return;
    ::alarm(0);
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        ::sigaction(kWatched[i], &g_old[i], nullptr);
    ::sigaction(SIGALRM, &g_oldAlarm, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void SignalWatcher::onReadable()
{
    unsigned char byte = 0;
    while (::read(g_fds[1], &byte, 1) == 1)
        Q_EMIT terminationRequested(static_cast<int>(byte));
}

} // namespace tessaly
