#include "notes/dailycopy.h"

#include "base/atomicfile.h"
#include "formats/booksource.h"
#include "model/datacontrol.h"
#include "notes/notelist.h"
#include "notes/notesexport.h"
#include "notes/studyaccess.h"
#include "notes/studyexport.h"
#include "notestore/notestore.h"
#include "notestore/planstore.h"
#include "settings/displaysettings.h"
#include "settings/highlightcolours.h"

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

std::vector<DailyCopyPart> dailyCopyParts(
    const DataControl& book, const BookStudy* study, const DisplaySettings* settings)
{
    std::vector<DailyCopyPart> parts { { QStringLiteral("notes"), dailyCopyContents(book) } };
    if (study && settings) {
        QStringList names;
        for (int c = 0; c < kHighlightColours; ++c)
            names << highlightName(*settings, c);
        const std::vector<StudyEntry> entries = collectStudy(book, *study, names);
        if (!entries.empty())
            parts.push_back({ QStringLiteral("highlights"),
                studyDocument(entries, NotesFormat::Csv, QString()) });
    }
    try {
        if (!book.noteStoreKey().isEmpty())
            parts.push_back({ QStringLiteral("plan"),
                readingPlanCopy(NoteStore::defaultPath(), book.noteStoreKey()) });
    } catch (const BookError&) {
        // A plan that cannot be read now stays in the store; the other parts are copied.
    }
    return parts;
}

QString writeDailyCopy(const DataControl& book, const QDate& day, const QString& folder,
    const BookStudy* study, const DisplaySettings* settings)
{
    if (!book.isOpen())
        return {};
    const QString where = folder.isEmpty() ? dailyCopyFolder(book.databaseName()) : folder;
    QString refusal;
    for (const DailyCopyPart& part : dailyCopyParts(book, study, settings)) {
        const QString path = QDir(where).filePath(
            part.name + QLatin1Char('-') + day.toString(Qt::ISODate) + QStringLiteral(".csv"));
        if (part.contents.isEmpty() || QFileInfo::exists(path))
            continue;
        if (QString refused = makeFolders(where); !refused.isEmpty())
            return refused;
        if (QString refused = writeFileWhole(path, part.contents.toUtf8()); !refused.isEmpty()) {
            refusal = refused; // the other parts are still worth their copy
            continue;
        }
        // The names sort by day; what falls beyond the newest seven goes.
        QStringList copies = QDir(where).entryList(
            { part.name + QStringLiteral("-\?\?\?\?-\?\?-\?\?.csv") }, QDir::Files, QDir::Name);
        while (copies.size() > kKeptDailyCopies)
            QFile::remove(QDir(where).filePath(copies.takeFirst()));
    }
    return refusal;
}

} // namespace tessaly
