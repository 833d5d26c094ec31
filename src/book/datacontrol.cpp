#include "book/datacontrol.h"

#include "book/bookdata.h"

#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tessaly {

RecordSource RecordSource::selection(const Criterion& where)
{
    RecordSource source;
    source.m_isSelection = true;
    source.m_where = where;
    return source;
}

QString RecordSource::toText() const
{
    if (!m_isSelection)
        return QStringLiteral("tblMain");
    if (m_where.matchesAll())
        return QStringLiteral("SELECT * FROM tblMain");
    return QStringLiteral("SELECT * FROM tblMain WHERE ") + m_where.toText();
}

DataControl::DataControl(QObject* parent)
    : QObject(parent)
{
}

DataControl::~DataControl() = default;

QString DataControl::databaseName() const
{
    return m_databaseName;
}
void DataControl::setDatabaseName(const QString& path)
{
    m_databaseName = path;
}
RecordSource DataControl::recordSource() const
{
    return m_source;
}
void DataControl::setRecordSource(const RecordSource& source)
{
    m_source = source;
}

void DataControl::shareBook(const DataControl& other)
{
    m_databaseName = other.m_databaseName;
    m_data = other.m_data;
}

void DataControl::adoptBook(std::shared_ptr<BookData> book)
{
    m_databaseName = book->path();
    m_data = std::move(book);
}

namespace {

    // The file's own source with its rows already read: the first loadRows hands them over.
    class RowsRead final : public BookSource {
    public:
        explicit RowsRead(std::unique_ptr<BookSource> source)
            : m_source(std::move(source))
            , m_rows(m_source->loadRows())
            , m_headings(m_source->headingTitles())
        {
        }

        QString path() const override { return m_source->path(); }
        BookFormat format() const override { return m_source->format(); }
        SectionRows loadRows() override
        {
            if (m_rows)
                return *std::exchange(m_rows, std::nullopt);
            return m_source->loadRows();
        }
        QStringList headingTitles() override
        {
            if (m_headings)
                return *std::exchange(m_headings, std::nullopt);
            return m_source->headingTitles();
        }
        QString writeNote(qint64 id, const QString& note) override
        {
            return m_source->writeNote(id, note);
        }
        NoteWriteOver writeNoteOver(
            qint64 id, const std::optional<QString>& expected, const QString& note) override
        {
            return m_source->writeNoteOver(id, expected, note);
        }
        std::optional<NoteKeptAside> lastNoteKeptAside() const override
        {
            return m_source->lastNoteKeptAside();
        }

    private:
        std::unique_ptr<BookSource> m_source;
        std::optional<SectionRows> m_rows;
        std::optional<QStringList> m_headings;
    };

} // namespace

BookPrefetch::BookPrefetch(const QString& path)
    : m_path(path)
    , m_stamp(stampOf(path))
{
    m_source
        = BackgroundValue<std::unique_ptr<BookSource>>([path]() -> std::unique_ptr<BookSource> {
              try {
                  return std::make_unique<RowsRead>(openBookFileOnly(path));
              } catch (const std::exception&) {
                  return nullptr; // read again where the reader is told why
              }
          });
}

BookPrefetch::~BookPrefetch()
{
    if (m_source.valid())
        m_source.wait();
}

void BookPrefetch::wait() const
{
    if (m_source.valid())
        m_source.wait();
}

BookPrefetch::Stamp BookPrefetch::stampOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Without blocking: a named pipe in the book's place would wait for a writer for ever.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st { };
    unsigned char head[28] = {};
    const bool known = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool headRead = ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head);
    ::close(fd);
    if (!known)
        return {};
    Stamp stamp { qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
    if (headRead && std::memcmp(head, "SQLite format 3", 16) == 0)
        stamp.changes = qint64(head[24]) << 24 | qint64(head[25]) << 16 | qint64(head[26]) << 8
            | qint64(head[27]);
    return stamp;
}

std::unique_ptr<BookSource> BookPrefetch::take()
{
    if (!m_source.valid())
        return nullptr;
    std::unique_ptr<BookSource> source = m_source.get();
    // Changed while it was read, or since: what was read may be older than the file.
    if (!source || m_stamp == Stamp() || stampOf(m_path) != m_stamp)
        return nullptr;
    return source;
}

PendingBook::PendingBook(const QString& path, std::unique_ptr<BookPrefetch> prefetch)
{
    std::shared_ptr<BookPrefetch> read = std::move(prefetch);
    if (read && read->path() != path)
        read.reset();
    m_book = BackgroundValue<std::shared_ptr<BookData>>([path, read] {
        std::unique_ptr<BookSource> source = read ? read->take() : nullptr;
        return std::make_shared<BookData>(
            source ? openBook(path, std::move(source)) : openBook(path));
    });
}

// A start that ends early still waits for its reading: the thread uses the path and the store.
PendingBook::~PendingBook()
{
    if (m_book.valid())
        m_book.wait();
}

std::shared_ptr<BookData> PendingBook::take()
{
    return m_book.get();
}

void DataControl::refresh()
{
    if (m_recordset)
        Q_EMIT aboutToLeave();
    std::shared_ptr<BookData> data = m_data;
    if (!data || data->path() != m_databaseName)
        data = std::make_shared<BookData>(openBook(m_databaseName)); // throws; nothing changed yet
    auto recordset = std::make_unique<Recordset>(data, m_source.criterion(), this);
    connect(recordset.get(), &Recordset::aboutToLeave, this, &DataControl::aboutToLeave);
    connect(recordset.get(), &Recordset::repositioned, this, &DataControl::repositioned);
    // The old recordset may be the one whose signal is running now (a handler that refreshes):
    // it goes when control is back in the event loop, and at the latest with this control.
    if (m_recordset) {
        m_recordset->disconnect(this);
        m_recordset.release()->deleteLater();
    }
    m_data = std::move(data);
    m_recordset = std::move(recordset);
    Q_EMIT rowSetChanged();
    Q_EMIT repositioned();
}

bool DataControl::isOpen() const
{
    return m_recordset != nullptr;
}

bool DataControl::hasCurrentRow() const
{
    return m_recordset && !m_recordset->bof() && !m_recordset->eof();
}

Recordset& DataControl::recordset()
{
    Q_ASSERT(m_recordset);
    return *m_recordset;
}

const Recordset& DataControl::recordset() const
{
    Q_ASSERT(m_recordset);
    return *m_recordset;
}

QStringList DataControl::headingTitles() const
{
    return m_data ? m_data->headingTitles() : QStringList();
}

std::optional<SectionRecord> DataControl::sectionById(qint64 id) const
{
    if (!m_data)
        return std::nullopt;
    const std::optional<std::size_t> index = m_data->indexOfId(id);
    if (!index)
        return std::nullopt;
    return m_data->record(*index);
}

bool DataControl::goToSection(qint64 id)
{
    return m_recordset && m_recordset->findFirst(Criterion::equals(Field::ID, id));
}

bool DataControl::goTo(const SectionSpan& span)
{
    if (!goToSection(span.section))
        return false;
    Q_EMIT spanChosen(span);
    return true;
}

void DataControl::foldInBackground(MatchMode mode) const
{
    if (m_data)
        m_data->foldInBackground(mode);
}

BookFormat DataControl::format() const
{
    return m_data ? m_data->format() : BookFormat::Missing;
}

void DataControl::close()
{
    if (!m_recordset)
        return;
    Q_EMIT aboutToLeave();
    m_recordset->disconnect(this);
    m_recordset.release()->deleteLater();
    m_data.reset();
}

} // namespace tessaly
