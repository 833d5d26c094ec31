#pragma once

#include "formats/booksource.h"
#include "match/criterion.h"
#include "model/recordset.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tessaly {

class BookData;

// Either the bare table "tblMain" or a selection of its rows.
class RecordSource {
public:
    RecordSource() = default; // the table
    static RecordSource table() { return RecordSource(); }
    static RecordSource selection(const Criterion& where);

    bool isTable() const { return !m_isSelection; }
    const Criterion& criterion() const { return m_where; }
    // "tblMain" or "SELECT * FROM tblMain WHERE " + criterion text.
    QString toText() const;

private:
    bool m_isSelection = false;
    Criterion m_where;
};

// Owns the open book and the current recordset. refresh() reopens from databaseName and
// recordSource, positions on the first row and emits rowSetChanged() and repositioned().
// The signals of the current recordset are forwarded, so connections survive a refresh.
class DataControl final : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    QString databaseName() const;
    void setDatabaseName(const QString& path);
    RecordSource recordSource() const;
    void setRecordSource(const RecordSource& source);

    // Reads the book that other has open (its rows and notes, one copy shared by both) instead of
    // opening the file again; refresh() then opens a recordset on it.
    void shareBook(const DataControl& other);
    // The same with a book read elsewhere (a BookRead); the database name becomes its path.
    void adoptBook(std::shared_ptr<BookData> book);
    // Throws BookError when the file cannot be opened or read.
    void refresh();
    bool isOpen() const;
    // Open and on a row (not before the first or after the last).
    bool hasCurrentRow() const;
    Recordset& recordset(); // precondition: isOpen()
    const Recordset& recordset() const;
    QStringList headingTitles() const;
    // A section of the open book by ID, wherever the recordset stands; nullopt when none.
    std::optional<SectionRecord> sectionById(qint64 id) const;
    // Writes the note of a section by ID, wherever the recordset stands (also outside a query's
    // selection), as Recordset::writeNote writes the current one.
    NoteWrite writeNote(qint64 id, const QString& note);
    // A section's earlier notes, newest first (see BookSource::noteHistory); none while no book
    // is open.
    std::vector<NoteVersion> noteHistory(qint64 id) const;
    // See BookData::refreshNote; nothing when the section is not in the book.
    void refreshNote(qint64 id);
    // The one road to a place: the section's row becomes the current one as a Find lands on it
    // (repositioned, even where it is already). False, with nothing moved, when the rows read do
    // not hold it. goTo then tells the views, with spanChosen, what of its text to select.
    bool goToSection(qint64 id);
    bool goTo(const SectionSpan& span);
    BookFormat format() const;
    // See BookSource::noteStoreKey; empty while no book is open.
    QString noteStoreKey() const;
    // See BookData::foldInBackground.
    void foldInBackground(MatchMode mode) const;
    // The open book, for what reads all of it (the word list); nullptr while none is open.
    std::shared_ptr<const BookData> book() const { return m_data; }

    // Commits the bound edit (aboutToLeave) and drops the recordset.
    void close();

Q_SIGNALS:
    void aboutToLeave();
    void repositioned();
    // The rows read were replaced (a query, UnQuery, the book opened): places taken in the old
    // ones no longer hold. Comes just before the new rows' repositioned.
    void rowSetChanged();
    // After goTo has landed: the characters of the section's text to select.
    void spanChosen(const SectionSpan& span);

private:
    QString m_databaseName;
    RecordSource m_source;
    std::shared_ptr<BookData> m_data;
    std::unique_ptr<Recordset> m_recordset;
};

} // namespace tessaly
