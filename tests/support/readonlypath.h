#pragma once

#include "support/privatemount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tessaly::test {

// Makes a file or folder read-only for this process, as a read-only disk or a file of another
// user does, until restore() or the destructor. Permissions keep out everyone but the
// superuser; as root (CI runs as root) the path gets a read-only bind mount in a mount namespace
// of this process's own, so nothing outside sees it or outlives the test, and where that is not
// allowed, the immutable flag.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path)
        : m_path(QFileInfo(path).absoluteFilePath())
    {
    }
    ~ReadOnlyPath() { restore(); }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    // False when no way worked; whyNot() then says what was tried.
    bool apply()
    {
        if (m_how != How::None)
            return true;
        if (::geteuid() != 0) {
            m_permissions = QFile::permissions(m_path);
            if (QFile::setPermissions(m_path, m_permissions & ~writeBits()))
                m_how = How::Permissions;
            else
                m_whyNot = QStringLiteral("chmod of %1 failed").arg(m_path);
            return m_how != How::None;
        }
        const QString mountFailure = mountReadOnly();
        if (mountFailure.isEmpty()) {
            m_how = How::Mount;
            return true;
        }
        const QString flagFailure = setImmutable(true);
        if (flagFailure.isEmpty()) {
            m_how = How::Immutable;
            return true;
        }
        m_whyNot = QStringLiteral("running as root, %1 could not be made read-only: a read-only "
                                  "bind mount failed (%2), and so did the immutable flag (%3)")
                       .arg(m_path, mountFailure, flagFailure);
        return false;
    }

    void restore()
    {
        switch (m_how) {
        case How::None:
            return;
        case How::Permissions:
            QFile::setPermissions(m_path, m_permissions);
            break;
        case How::Mount:
            ::umount2(encoded().constData(), MNT_DETACH);
            break;
        case How::Immutable:
            setImmutable(false);
            break;
        }
        m_how = How::None;
    }

    QString whyNot() const { return m_whyNot; }

    // Whether writing really fails now, whoever this process runs as.
    bool holds() const { return ::access(encoded().constData(), W_OK) != 0; }

private:
    enum class How { None, Permissions, Mount, Immutable };

    static QFileDevice::Permissions writeBits()
    {
        return QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup
            | QFileDevice::WriteOther;
    }
    static QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }
    QByteArray encoded() const { return QFile::encodeName(m_path); }

    // The process leaves the system's mount namespace once, and the mount holding the path stops
    // passing mounts back to it (in a chroot "/" may be no mount, so the nearest one above).
    QString mountReadOnly() const
    {
        static const QString entered = [] {
            return ::unshare(CLONE_NEWNS) == 0 ? QString()
                                               : QStringLiteral("unshare: ") + lastError();
        }();
        if (!entered.isEmpty())
            return entered;
        bool isolated = false;
        for (QString dir = m_path; !isolated; dir = QFileInfo(dir).path()) {
            isolated = ::mount(nullptr, QFile::encodeName(dir).constData(), nullptr,
                           MS_REC | MS_PRIVATE, nullptr)
                == 0;
            if (dir == QDir::rootPath())
                break;
        }
        if (!isolated)
            return QStringLiteral("no mount above it could be made private: ") + lastError();
        return test::bindReadOnly(m_path);
    }

    QString setImmutable(bool on) const
    {
        const int fd = ::open(encoded().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return QStringLiteral("open: ") + lastError();
        int flags = 0;
        QString why;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            why = QStringLiteral("this file system keeps no such flag: ") + lastError();
        } else {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
                why = QStringLiteral("chattr: ") + lastError();
        }
        ::close(fd);
        return why;
    }

    QString m_path;
    How m_how = How::None;
    QFileDevice::Permissions m_permissions;
    QString m_whyNot;
};

} // namespace tessaly::test
