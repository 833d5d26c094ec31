#pragma once

#include "base/backgroundvalue.h"
#include "book/booksource.h"
#include "book/criterion.h"
#include "book/recordset.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tessaly {

class BookData;

// The book's file read before anything else of a start, even before the window system is up, on
// a thread of its own; the start hands it to PendingBook once it holds the book. It is taken only
// while the file is as it was when the reading began (a note written into it meanwhile would be
// missing). A read that failed is not used: the book is read again, and tells why.
class BookPrefetch {
public:
    explicit BookPrefetch(const QString& path);
    ~BookPrefetch();
    BookPrefetch(const BookPrefetch&) = delete;
    BookPrefetch& operator=(const BookPrefetch&) = delete;

    const QString& path() const { return m_path; }
    // Waits for the reading; null when it failed or the file has changed since.
    std::unique_ptr<BookSource> take();
    // Waits for the reading to end, leaving it to be taken.
    void wait() const;

private:
    struct Stamp {
        bool operator==(const Stamp&) const = default;
        qint64 device = -1, inode = -1, size = -1, modifiedNs = -1;
        // SQLite's file change counter: a file's time has a granularity of milliseconds, and a
        // page rewritten in place keeps its size.
        qint64 changes = -1;
    };
    static Stamp stampOf(const QString& path);

    QString m_path;
    Stamp m_stamp;
    BackgroundValue<std::unique_ptr<BookSource>> m_source;
};

// A book read on a thread of its own, so that a start can build its window meanwhile.
class PendingBook {
public:
    // With a prefetch of the same file, its reading is used when it still may be.
    explicit PendingBook(const QString& path, std::unique_ptr<BookPrefetch> prefetch = {});
    ~PendingBook();
    PendingBook(const PendingBook&) = delete;
    PendingBook& operator=(const PendingBook&) = delete;
    // Waits for the reading; throws what opening the book threw (BookError and the like).
    std::shared_ptr<BookData> take();

private:
    BackgroundValue<std::shared_ptr<BookData>> m_book;
};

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
    // The same with a book read elsewhere (a PendingBook); the database name becomes its path.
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
    // The one road to a place: the section's row becomes the current one as a Find lands on it
    // (repositioned, even where it is already). False, with nothing moved, when the rows read do
    // not hold it. goTo then tells the views, with spanChosen, what of its text to select.
    bool goToSection(qint64 id);
    bool goTo(const SectionSpan& span);
    BookFormat format() const;
    // See BookData::foldInBackground.
    void foldInBackground(MatchMode mode) const;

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
