#pragma once

#include "app/instancelock.h"

#include <QString>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly::test {

// Another copy of the program that took the book's lock and was then stopped (SIGSTOP): its
// socket is there and the kernel queues connections to it, but nobody answers.
class StoppedHolder {
public:
    explicit StoppedHolder(const QString& book)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            InstanceLock lock(book);
            if (lock.acquire() != InstanceLock::Outcome::Acquired)
                ::_exit(1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        int status = 0;
        m_stopped
            = m_pid > 0 && ::waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
    }
    ~StoppedHolder()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    StoppedHolder(const StoppedHolder&) = delete;
    StoppedHolder& operator=(const StoppedHolder&) = delete;

    bool isStopped() const { return m_stopped; }

private:
    pid_t m_pid = -1;
    bool m_stopped = false;
};

} // namespace tessaly::test
