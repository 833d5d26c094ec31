#include "notes/dailycopy.h"

#include "base/atomicfile.h"
#include "model/datacontrol.h"
#include "notes/notelist.h"
#include "notes/notesexport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

QString dailyCopyFolder(const QString& bookPath)
{
    const QFileInfo book(bookPath);
    const QString place
        = book.canonicalFilePath().isEmpty() ? book.absoluteFilePath() : book.canonicalFilePath();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(place.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/orvane/daily/") + book.completeBaseName() + QLatin1Char('-') + key;
}

QString dailyCopyContents(const DataControl& book)
{
    const std::vector<NoteEntry> notes = collectNotes(book.recordset());
    if (notes.empty())
        return {};
    return notesDocument(notes, NotesFormat::Csv, false, QString());
}

QString writeDailyCopy(const DataControl& book, const QDate& day, const QString& folder)
{
    if (!book.isOpen())
        return {};
    const QString where = folder.isEmpty() ? dailyCopyFolder(book.databaseName()) : folder;
    const QString name
        = QStringLiteral("notes-") + day.toString(Qt::ISODate) + QStringLiteral(".csv");
    const QString path = QDir(where).filePath(name);
    if (QFileInfo::exists(path))
        return {};
    const QString contents = dailyCopyContents(book);
    if (contents.isEmpty())
        return {};
    if (const QString refused = makeFolders(where); !refused.isEmpty())
        return refused;
    if (const QString refused = writeFileWhole(path, contents.toUtf8()); !refused.isEmpty())
        return refused;
    // The names sort by day; what falls beyond the newest seven goes.
    QStringList copies = QDir(where).entryList(
        { QStringLiteral("notes-\?\?\?\?-\?\?-\?\?.csv") }, QDir::Files, QDir::Name);
    while (copies.size() > kKeptDailyCopies)
        QFile::remove(QDir(where).filePath(copies.takeFirst()));
    return {};
}

} // namespace tessaly
