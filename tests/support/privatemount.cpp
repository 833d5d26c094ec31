#include "support/privatemount.h"

#include "support/prerequisite.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tessaly::test {

namespace {

    QString failed(const char* what)
    {
        return QString::fromLatin1(what) + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(errno));
    }

    bool writeProcFile(const char* path, const QByteArray& text)
    {
        const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
        ::close(fd);
        return ok;
    }

} // namespace

QString enterPrivateMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return failed("unshare(CLONE_NEWNS)");
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return failed("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        // As root inside, over the files of the user outside.
        if (!writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return failed("mapping the user into the namespace");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failed("making the mounts private");
    return {};
}

bool mustNotSkip()
{
    return inCi();
}

SmallDisk::SmallDisk(int kilobytes)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount(
            "tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData())
        != 0)
        m_error = failed("mounting a tmpfs");
}

SmallDisk::~SmallDisk()
{
    if (m_error.isEmpty())
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return failed("creating the filler");
    const QByteArray chunk(4096, 'f');
    // Big pieces first, then single bytes for what is left of the last page.
    for (size_t size : { size_t(chunk.size()), size_t(1) }) {
        while (::write(fd, chunk.constData(), size) > 0) { }
        if (errno != ENOSPC) {
            const QString error = failed("filling the disk");
            ::close(fd);
            return error;
        }
    }
    ::close(fd);
    return {};
}

QString bindReadOnly(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0)
        return failed("bind mount");
    if (::mount(nullptr, p.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return failed("remounting read-only");
    return {};
}

} // namespace tessaly::test
