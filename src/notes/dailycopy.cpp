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
#include <functional>
#include <utility>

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

namespace {

    QString studyCopy(
        const DataControl& book, const BookStudy* study, const DisplaySettings* settings)
    {
        if (!study || !settings)
            return {};
        QStringList names;
        for (int c = 0; c < kHighlightColours; ++c)
            names << highlightName(*settings, c);
        const std::vector<StudyEntry> entries = collectStudy(book, *study, names);
        return entries.empty() ? QString() : studyDocument(entries, NotesFormat::Csv, QString());
    }

    QString planCopy(const DataControl& book)
    {
        if (book.noteStoreKey().isEmpty())
            return {};
        try {
            return readingPlanCopy(NoteStore::defaultPath(), book.noteStoreKey());
        } catch (const BookError&) {
            return {}; // a plan that cannot be read now stays in the store
        }
    }

} // namespace

QString writeDailyCopy(const DataControl& book, const QDate& day, const QString& folder,
    const BookStudy* study, const DisplaySettings* settings)
{
    if (!book.isOpen())
        return {};
    const QString where = folder.isEmpty() ? dailyCopyFolder(book.databaseName()) : folder;
    // Each part is made only when its day has no copy yet: the start pays for it once a day.
    const std::pair<QString, std::function<QString()>> parts[] = {
        { QStringLiteral("notes"), [&book] { return dailyCopyContents(book); } },
        { QStringLiteral("highlights"),
            [&book, study, settings] { return studyCopy(book, study, settings); } },
        { QStringLiteral("plan"), [&book] { return planCopy(book); } },
    };
    QString refusal;
    for (const auto& [name, make] : parts) {
        const QString path = QDir(where).filePath(
            name + QLatin1Char('-') + day.toString(Qt::ISODate) + QStringLiteral(".csv"));
        if (QFileInfo::exists(path))
            continue;
        const QString contents = make();
        if (contents.isEmpty())
            continue;
        if (QString refused = makeFolders(where); !refused.isEmpty())
            return refused;
        if (QString refused = writeFileWhole(path, contents.toUtf8()); !refused.isEmpty()) {
            refusal = refused; // the other parts are still worth their copy
            continue;
        }
        // The names sort by day; what falls beyond the newest seven goes.
        QStringList copies = QDir(where).entryList(
            { name + QStringLiteral("-\?\?\?\?-\?\?-\?\?.csv") }, QDir::Files, QDir::Name);
        while (copies.size() > kKeptDailyCopies)
            QFile::remove(QDir(where).filePath(copies.takeFirst()));
    }
    return refusal;
}

} // namespace tessaly
