#include "base/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

    FileCalls systemCalls()
    {
        return FileCalls {
            [](char* nameTemplate) { return ::mkstemp(nameTemplate); },
            [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); },
            [](int fd) { return ::close(fd); },
            [](const char* from, const char* to) { return ::rename(from, to); },
        };
    }

    FileCalls& currentCalls()
    {
        static FileCalls calls = systemCalls();
        return calls;
    }

    QString reason(int error)
    {
        return QString::fromLocal8Bit(std::strerror(error));
    }

    // The file a write to path replaces: a symbolic link stays, its target is written.
    QString resolvedTarget(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.isSymLink())
            return info.absoluteFilePath();
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.symLinkTarget() : canonical;
    }

    mode_t newFileMode()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    // Every byte, through short writes and interrupted calls; errno is set on failure.
    bool writeAll(int fd, const QByteArray& bytes)
    {
        const char* data = bytes.constData();
        size_t left = static_cast<size_t>(bytes.size());
        while (left > 0) {
            const ssize_t n = fileCalls().write(fd, data, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (n == 0) {
                errno = EIO; // a write that makes no progress would never end
                return false;
            }
            data += n;
            left -= static_cast<size_t>(n);
        }
        return true;
    }

    // Makes the rename itself durable. The new file is in place whatever this says, so a folder
    // that cannot be flushed (some file systems refuse) does not turn the write into a failure.
    void flushFolder(const QByteArray& folder)
    {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        ::fsync(fd);
        ::close(fd);
    }

} // namespace

const FileCalls& fileCalls()
{
    return currentCalls();
}

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls)
    : m_previous(currentCalls())
{
    FileCalls& now = currentCalls();
    if (calls.makeTemp)
        now.makeTemp = calls.makeTemp;
    if (calls.write)
        now.write = calls.write;
    if (calls.fsync)
        now.fsync = calls.fsync;
    if (calls.close)
        now.close = calls.close;
    if (calls.rename)
        now.rename = calls.rename;
}

ScopedFileCalls::~ScopedFileCalls()
{
    currentCalls() = m_previous;
}

QString writeFileWhole(const QString& path, const QByteArray& bytes)
{
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    struct stat old = {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return reason(errno);
    if (exists && S_ISDIR(old.st_mode))
        return reason(EISDIR);
    // A file its owner made read-only stays as it is, though the folder would allow a rename.
    if (exists && ::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0)
        return reason(errno);

    QByteArray temp = folder + "/." + QFile::encodeName(QFileInfo(target).fileName()) + ".XXXXXX";
    const int fd = fileCalls().makeTemp(temp.data());
    if (fd < 0)
        return reason(errno);

    auto fail = [&temp](int error, int openFd) {
        if (openFd >= 0)
            ::close(openFd);
        ::unlink(temp.constData());
        return reason(error);
    };

    if (exists) {
        // Only root may give the file back to its owner; anyone else keeps it as their own.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        ::fchmod(fd, newFileMode());
    }

    if (!writeAll(fd, bytes))
        return fail(errno, fd);
    if (fileCalls().fsync(fd) != 0)
        return fail(errno, fd);
    if (fileCalls().close(fd) != 0)
        return fail(errno, -1);
    if (fileCalls().rename(temp.constData(), targetName.constData()) != 0)
        return fail(errno, -1);
    flushFolder(folder);
    return {};
}

QString makeFolders(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return {};
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath()) {
        if (const QString refused = makeFolders(parent); !refused.isEmpty())
            return refused;
    }
    if (::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), 0777) == 0)
        return {};
    if (errno == EEXIST)
        return QFileInfo(folder).isDir() ? QString() : reason(ENOTDIR);
    return reason(errno);
}

} // namespace tessaly
