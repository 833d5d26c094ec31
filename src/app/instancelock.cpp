#include "app/instancelock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessaly {

namespace {

    // How long a later start waits for the holder: it may be between taking the lock and listening.
    constexpr int kAnswerMs = 5000;
    constexpr int kTryMs = 500;
    constexpr int kPauseMs = 100;
    constexpr qsizetype kSocketPathRoom = 100;
    constexpr int kBacklog = 50;
    constexpr char kMessage[] = "front\n";
    // Each try after the first met a file its holder had just removed as it ended.
    constexpr int kLockTries = 20;

    QByteArray nameOf(const QString& text)
    {
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    }

    QString failure(const QByteArray& path)
    {
        return QFile::decodeName(path) + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(errno));
    }

    bool addressOf(const QByteArray& path, sockaddr_un& address)
    {
        address = {};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        return true;
    }

    const sockaddr* asAddress(const sockaddr_un& address)
    {
        return reinterpret_cast<const sockaddr*>(&address);
    }

    // Sends what fits before the try ends; a holder that is reached counts as told.
    void sendMessage(int fd, const QDeadlineTimer& tryEnd)
    {
        const char* data = kMessage;
        size_t left = sizeof kMessage - 1;
        while (left > 0) {
            const ssize_t n = ::send(fd, data, left, MSG_NOSIGNAL);
            if (n >= 0) {
                data += n;
                left -= size_t(n);
                continue;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN || tryEnd.hasExpired())
                return;
            pollfd writable = { fd, POLLOUT, 0 };
            ::poll(&writable, 1, int(tryEnd.remainingTime()));
        }
    }

    bool holderIsStopped(int fd)
    {
        ucred peer = {};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid <= 0)
            return false;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(peer.pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state ...": the name may hold spaces and parentheses, the state follows
        // the last ')'.
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        if (end < 0 || end + 2 >= line.size())
            return false;
        const char state = line[end + 2];
        return state == 'T' || state == 't';
    }

    enum class Told { Yes, NotYet, Stopped };

    Told tellHolder(const sockaddr_un& address, const QDeadlineTimer& tryEnd)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return Told::NotYet;
        const auto closing = qScopeGuard([fd] { ::close(fd); });
        while (::connect(fd, asAddress(address), sizeof address) != 0 && errno != EISCONN) {
            if (errno == EINTR)
                continue;
            // The holder's queue of connections is full until its event loop takes them.
            if (errno != EAGAIN || tryEnd.hasExpired())
                return Told::NotYet;
            QThread::msleep(10);
        }
        // A holder that is stopped (SIGSTOP, a debugger) still has its connections queued by
        // the kernel, and would never come to the front.
        if (holderIsStopped(fd))
            return Told::Stopped;
        sendMessage(fd, tryEnd);
        return Told::Yes;
    }

    // The session's own folder for sockets, when the desktop gives one that is there; else the
    // temporary folder, as before there were such folders.
    QString runtimeFolder()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
            return QDir::cleanPath(runtime);
        return QDir::tempPath();
    }

    // True when the path still names the file open on fd: a holder that ended cleanly removed the
    // file it had locked, and a lock taken on that removed file would lock nobody else out.
    bool stillAtPath(int fd, const QString& path)
    {
        struct stat open = {};
        struct stat named = {};
        return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
            && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
    }

} // namespace

InstanceLock::InstanceLock(const QString& bookPath, QObject* parent)
    : QObject(parent)
    , m_bookPath(bookPath)
{
    // The file itself, not a path to it: a hard link, a symbolic link or the current folder's
    // entry reach the same book, and a copy of the book is another.
    const QFileInfo book(bookPath);
    struct stat file = {};
    QString key;
    if (::stat(QFile::encodeName(bookPath).constData(), &file) == 0)
        key = QStringLiteral("file %1:%2").arg(quint64(file.st_dev)).arg(quint64(file.st_ino));
    else
        key = book.canonicalFilePath().isEmpty() ? book.absoluteFilePath()
                                                 : book.canonicalFilePath();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/orvane/running");
    m_lockPath
        = folder + QLatin1Char('/') + QString::fromLatin1(nameOf(key)) + QStringLiteral(".lock");
    // The socket's name carries the reader's folder too: another reader's copy is another's.
    const QString name = QStringLiteral("tessaly-") + QString::fromLatin1(nameOf(m_lockPath));
    m_socketPath = QFile::encodeName(runtimeFolder() + QLatin1Char('/') + name);
    // A socket's path has room for about a hundred bytes; a long temporary folder would make
    // listening fail.
    if (m_socketPath.size() > kSocketPathRoom)
        m_socketPath = QFile::encodeName(QStringLiteral("/tmp/") + name);
}

InstanceLock::~InstanceLock()
{
    if (m_listener >= 0) {
        delete m_notifier;
        ::close(m_listener);
        // A copy that took the book over after this one lost its lock has its own socket there.
        struct stat now = {};
        if (m_socketFile && ::lstat(m_socketPath.constData(), &now) == 0
            && std::pair<quint64, quint64>(now.st_dev, now.st_ino) == *m_socketFile)
            ::unlink(m_socketPath.constData());
    }
    // Last: the next copy to take the lock finds this one's socket gone. The file goes while it
    // is still locked, so a copy that opened it meanwhile sees it gone and makes another.
    if (m_lockFd >= 0) {
        ::unlink(QFile::encodeName(m_lockPath).constData());
        ::close(m_lockFd);
    }
}

InstanceLock::Outcome InstanceLock::acquire()
{
    // The kernel's lock on the open file, not a file's existence: it goes with the copy that
    // holds it, however that copy ends, and taking it writes nothing (a lock file written and
    // synced to disk held every start up by a few milliseconds).
    for (int tries = 0; tries < kLockTries; ++tries) {
        int fd = -1;
        bool onBook = false;
        if (QDir().mkpath(QFileInfo(m_lockPath).absolutePath()))
            fd = ::open(
                QFile::encodeName(m_lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_problem = failure(QFile::encodeName(m_lockPath));
            // With the data folder unwritable the book file itself is locked: SQLite's own locks
            // are of another kind (fcntl), which this one does not meet.
            fd = ::open(QFile::encodeName(m_bookPath).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return Outcome::Unlocked;
            onBook = true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK) {
                m_problem = failure(QFile::encodeName(m_lockPath));
                return Outcome::Unlocked;
            }
            return askHolderToComeToFront() ? Outcome::HeldElsewhere : Outcome::NoAnswer;
        }
        // The book file is never removed; a lock file may have been, by the copy before as it
        // ended, after this one opened it: then it locks nothing, and a fresh one is taken.
        if (onBook || stillAtPath(fd, m_lockPath)) {
            m_lockFd = fd;
            m_problem.clear();
            listen();
            return Outcome::Acquired;
        }
        ::close(fd);
    }
    return Outcome::Unlocked;
}

bool InstanceLock::askHolderToComeToFront() const
{
    sockaddr_un address;
    if (!addressOf(m_socketPath, address))
        return false;
    const QDeadlineTimer deadline(kAnswerMs);
    while (!deadline.hasExpired()) {
        const Told told = tellHolder(address, QDeadlineTimer(kTryMs));
        if (told != Told::NotYet)
            return told == Told::Yes;
        QThread::msleep(kPauseMs);
    }
    return false;
}

void InstanceLock::listen()
{
    const Listener made = bindSocket(m_socketPath);
    m_listener = made.fd;
    m_socketFile = made.file;
    if (!made.problem.isEmpty())
        qWarning("Tessaly: a later start on this book cannot reach this window: %s",
            qUtf8Printable(made.problem));
    // Until the event loop takes them, a later start's requests wait in the socket's queue.
    if (QCoreApplication::instance())
        watch();
}

void InstanceLock::watch()
{
    if (m_listener < 0 || m_notifier)
        return;
    m_notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceLock::acceptWaiting);
}

InstanceLock::Listener InstanceLock::bindSocket(const QByteArray& socketPath)
{
    // Made in a folder only this user can enter and then moved into place, the socket is never
    // open to another user, and a socket left behind by a copy that died is replaced in one step.
    // The folder's name is shorter than the socket's, so the bound path has room too.
    const qsizetype slash = socketPath.lastIndexOf('/');
    QByteArray folder = socketPath.left(slash) + "/tessaly-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return { -1, {}, failure(folder) };
    const QByteArray bound = folder + "/s";
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(bound.constData());
        ::rmdir(folder.constData());
    });
    sockaddr_un address;
    if (!addressOf(bound, address)) {
        errno = ENAMETOOLONG;
        return { -1, {}, failure(bound) };
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return { -1, {}, failure(socketPath) };
    auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat made = {};
    if (::bind(fd, asAddress(address), sizeof address) != 0 || ::chmod(bound.constData(), 0600) != 0
        || ::lstat(bound.constData(), &made) != 0 || ::listen(fd, kBacklog) != 0)
        return { -1, {}, failure(bound) };
    if (::rename(bound.constData(), socketPath.constData()) != 0)
        return { -1, {}, failure(socketPath) };
    closing.dismiss();
    return { fd, std::pair<quint64, quint64>(made.st_dev, made.st_ino), {} };
}

void InstanceLock::acceptWaiting()
{
    bool accepted = false;
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            accepted = true;
        } else if (errno != EINTR && errno != ECONNABORTED) {
            break;
        }
    }
    if (accepted)
        Q_EMIT frontRequested();
}

} // namespace tessaly
