#include "formats/bookfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    errno = 0;
    // Without blocking: a named pipe of that name would wait for a writer for ever.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // A folder opens on some systems but is no file to read.
        struct stat info { };
        const bool isFolder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        ::close(fd);
        return !isFolder;
    }
    // Refused is not missing: the file is there, only held or protected. A folder on the way that
    // cannot be searched hides whether there is a file at all; that candidate counts as missing.
    // A name that leads round a loop of symbolic links is there too, and the reader is told so.
    if (errno == ELOOP)
        return true;
    if (errno != EACCES && errno != EPERM)
        return false;
    struct stat info { };
    return stat(name.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

QStringList databaseCandidates(const QString& programDir)
{
    const QString file = QString::fromLatin1(kBookFileName);
    QStringList candidates;
#ifdef Q_OS_WIN
    const QString inFolder = QStringLiteral("orvane\\") + file;
    candidates << QStringLiteral("c:\\") + inFolder << QStringLiteral("d:\\") + inFolder << file
               << QDir::currentPath().trimmed().replace(QLatin1Char('/'), QLatin1Char('\\'))
            + QLatin1Char('\\') + file;
    for (const char* prefix : { "c:\\tarrow\\", "d:\\tarrow\\", "c:\\quessel\\", "d:\\quessel\\",
             "c:\\hidden\\", "d:\\hidden\\" })
        candidates << QString::fromLatin1(prefix) + inFolder;
    candidates << QDir::toNativeSeparators(programDir) + QLatin1Char('\\') + file;
#else
    // $XDG_DATA_HOME, then each of $XDG_DATA_DIRS: the folders the note store, the drafts and
    // the lock are kept in, so a reader's own data folder holds their book too.
    const QStringList dataFolders
        = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& folder : dataFolders)
        candidates << folder + QStringLiteral("/orvane/") + file;
    candidates << file << QDir::currentPath().trimmed() + QLatin1Char('/') + file
               << programDir + QLatin1Char('/') + file
               // Where an installation under any prefix puts the book: prefix/share/orvane.
               << QDir::cleanPath(programDir + QStringLiteral("/../share/orvane/") + file);
#endif
    return candidates;
}

QString locateDatabase(const QString& programDir)
{
    const QStringList candidates = databaseCandidates(programDir);
    for (const QString& candidate : candidates)
        if (fileExists(candidate))
            return candidate;
    return QString();
}

QString databaseMissingMessage()
{
    return QCoreApplication::translate("tessaly::BookFile", "Unable to find: ")
        + QString::fromLatin1(kBookFileName)
        + QCoreApplication::translate("tessaly::BookFile",
            "\r\n\r\nPlease make sure it is in the same directory as this program.");
}

} // namespace tessaly
