#include "formats/booksource.h"

#include "formats/jetbook.h"
#include "formats/sqlitebook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

std::optional<QString> mergeChangedNote(const QString& found, const QString& typed)
{
    if (typed.trimmed().isEmpty() || found.contains(typed))
        return std::nullopt;
    if (found.trimmed().isEmpty() || typed.contains(found))
        return typed;
    return typed + QStringLiteral("\n\n") + found;
}

void BookSource::readRowsInParts(
    std::size_t, RowFields, const std::function<void(SectionRows&)>& part)
{
    SectionRows rows = loadRows();
    part(rows);
}

std::optional<std::optional<QString>> BookSource::storedNote(qint64)
{
    return std::nullopt;
}

std::vector<NoteVersion> BookSource::noteHistory(qint64)
{
    return {};
}

NoteWrite BookSource::writeNoteOver(qint64 id, const std::optional<QString>&, const QString& note)
{
    return writeNote(id, note);
}

QString whyUnreadable(const QString& path)
{
    errno = 0;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    switch (error) {
    case ELOOP:
        return QCoreApplication::translate(
            "tessaly::BookSource", "its name leads round a loop of symbolic links");
    case EACCES:
    case EPERM:
    case 0:
        return QCoreApplication::translate(
            "tessaly::BookSource", "permission to read it was refused");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

BookFormat detectBookFormat(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    errno = 0;
    // Without blocking, and only a plain file: a named pipe or a device is no book.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? BookFormat::Missing : BookFormat::Unreadable;
    struct stat info { };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return folder ? BookFormat::Unreadable : BookFormat::Unknown;
    }
    unsigned char head[32] = {};
    ssize_t got = 0;
    for (;;) {
        got = ::read(fd, head, sizeof head);
        if (got >= 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    if (got < 0)
        return BookFormat::Unreadable; // a read error
    if (got >= 16 && std::memcmp(head, "SQLite format 3\0", 16) == 0)
        return BookFormat::Sqlite;
    if (got >= 0x15 && std::memcmp(head + 4, "Standard Jet DB", 15) == 0) {
        const unsigned version = head[0x14];
        return version == 0 ? BookFormat::Jet3 : version == 1 ? BookFormat::Jet4 : BookFormat::Ace;
    }
    if (got >= 0x15 && std::memcmp(head + 4, "Standard ACE DB", 15) == 0)
        return BookFormat::Ace;
    return BookFormat::Unknown;
}

std::unique_ptr<BookSource> openBookFileOnly(const QString& path)
{
    const BookFormat format = detectBookFormat(path);
    switch (format) {
    case BookFormat::Sqlite:
        return std::make_unique<SqliteBook>(path);
    case BookFormat::Jet3:
    case BookFormat::Jet4:
    case BookFormat::Ace:
        return openJetFile(path, format);
    case BookFormat::Missing:
        throw BookError(shownPath(path)
            + QCoreApplication::translate(
                "tessaly::BookSource", " could not be opened: there is no such file."));
    case BookFormat::Unreadable:
        if (QFileInfo(path).isDir())
            throw BookError(shownPath(path)
                + QCoreApplication::translate(
                    "tessaly::BookSource", " is a folder, not a book file."));
        throw BookError(shownPath(path)
            + QCoreApplication::translate("tessaly::BookSource", " could not be opened: ")
            + whyUnreadable(path) + QLatin1Char('.'));
    case BookFormat::Unknown:
        break;
    }
    throw BookError(shownPath(path)
        + QCoreApplication::translate(
            "tessaly::BookSource", " is not a book file (neither SQLite nor Jet/Access)."));
}

} // namespace tessaly
