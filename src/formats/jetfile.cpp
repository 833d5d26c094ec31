#include "formats/jetfile.h"

#include "formats/jettext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// glib must come first: mdbtools.h includes it inside extern "C", which C++ templates refuse.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

namespace tessaly::jet {

namespace {

    constexpr int kOffsetMask = 0x1fff;
    constexpr int kMemoHeader = 12;

    quint16 le16(const unsigned char* p)
    {
        return quint16(p[0] | (p[1] << 8));
    }
    quint32 le32(const unsigned char* p)
    {
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }

    // The environment must not change how libmdb reads names (MDBICONV, MDB_JET3_CHARSET) or what
    // it does (MDBOPTS); values are decoded here anyway.
    class NeutralEnvironment {
    public:
        NeutralEnvironment()
        {
            for (std::size_t i = 0; i < kNames.size(); ++i) {
                m_set[i] = qEnvironmentVariableIsSet(kNames[i]);
                if (m_set[i]) {
                    m_values[i] = qgetenv(kNames[i]);
                    qunsetenv(kNames[i]);
                }
            }
        }
        ~NeutralEnvironment()
        {
            for (std::size_t i = 0; i < kNames.size(); ++i) {
                if (m_set[i])
                    qputenv(kNames[i], m_values[i]);
            }
        }
        NeutralEnvironment(const NeutralEnvironment&) = delete;
        NeutralEnvironment& operator=(const NeutralEnvironment&) = delete;

    private:
        static constexpr std::array<const char*, 3> kNames { "MDBICONV", "MDB_JET3_CHARSET",
            "MDBOPTS" };
        std::array<bool, 3> m_set {};
        std::array<QByteArray, 3> m_values;
    };

    // libmdb writes its warnings to the stderr stream; while it runs, that stream drops them (a
    // damaged file can make it warn without end, and its text is its own, never the reader's).
    // File descriptor 2 itself is left alone, so a crash report still reaches the terminal.
    class StderrCapture {
    public:
        StderrCapture()
        {
            const cookie_io_functions_t io { nullptr, &StderrCapture::keep, nullptr, nullptr };
            m_file = ::fopencookie(this, "w", io);
            if (m_file == nullptr)
                return;
            std::fflush(stderr);
            m_saved = stderr;
            stderr = m_file;
        }
        ~StderrCapture()
        {
            restore();
            if (m_file != nullptr)
                std::fclose(m_file);
        }
        StderrCapture(const StderrCapture&) = delete;
        StderrCapture& operator=(const StderrCapture&) = delete;

    private:
        static ssize_t keep(void*, const char*, size_t size) { return ssize_t(size); }

        void restore()
        {
            if (m_saved == nullptr)
                return;
            std::fflush(m_file);
            stderr = m_saved;
            m_saved = nullptr;
        }

        std::FILE* m_file = nullptr;
        std::FILE* m_saved = nullptr;
    };

    // Everything that calls into libmdb runs inside one of these.
    struct Session {
        NeutralEnvironment environment;
        StderrCapture capture;
    };

    // The format by the signature in the file's first bytes; Unknown when it is none of them.
    BookFormat formatOf(const QByteArray& firstBytes)
    {
        if (firstBytes.size() < 0x18 || !firstBytes.startsWith(QByteArray("\x00\x01\x00\x00", 4)))
            return BookFormat::Unknown;
        const QByteArray name = firstBytes.mid(4, 16);
        const quint32 version
            = le32(reinterpret_cast<const unsigned char*>(firstBytes.constData()) + 0x14);
        if (name == QByteArray("Standard Jet DB\0", 16)) {
            if (version == MDB_VER_JET3)
                return BookFormat::Jet3;
            if (version == MDB_VER_JET4)
                return BookFormat::Jet4;
        } else if (name == QByteArray("Standard ACE DB\0", 16)) {
            if (version >= MDB_VER_ACCDB_2007 && version <= MDB_VER_ACCDB_2019)
                return BookFormat::Ace;
        }
        return BookFormat::Unknown;
    }

} // namespace

struct File::Impl {
    QString path;
    BookFormat format = BookFormat::Unknown;
    MdbHandle* mdb = nullptr;
    int fd = -1;
    qint64 pageSize = 0;
    qint64 pageCount = 0;
    std::unique_ptr<CodePageDecoder> codePage;
    qint64 cachedPage = -1;
    QByteArray page;
    std::string chain; // a long text gathered from its pages

    ~Impl()
    {
        if (mdb != nullptr) {
            Session session;
            mdb_close(mdb);
        }
        if (fd >= 0)
            ::close(fd);
    }

    [[noreturn]] void fail(const QString& reason, Session* session = nullptr) const
    {
        fullMessage(QCoreApplication::translate("tessaly::JetFile", "%1 could not be read: %2")
                        .arg(shownPath(path), reason),
            session);
    }

    // What libmdb printed meanwhile is its own text, not the reader's: it stays out of the
    // message, which says in the reader's words what is wrong.
    [[noreturn]] void fullMessage(const QString& message, Session*) const
    {
        throw BookError(message + QLatin1Char('.'));
    }

    [[noreturn]] void damaged(const QString& detail, Session* session = nullptr) const
    {
        fullMessage(QCoreApplication::translate("tessaly::JetFile", "%1 is damaged: %2")
                        .arg(shownPath(path), detail),
            session);
    }

    QString decodeText(std::string_view bytes) const
    {
        const QByteArray raw = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
        if (format == BookFormat::Jet3)
            return codePage->decode(raw);
        return decodeUnicodeText(raw);
    }

    // The same text as decodeText gives, as UTF-8 appended to out.
    void appendDecoded(std::string_view bytes, std::string& out)
    {
        if (format == BookFormat::Jet3) {
            appendUtf8(codePage->decodeUnits(bytes), out);
            return;
        }
        appendUnicodeUtf8(bytes, out);
    }

    const unsigned char* readPage(qint64 number, Session& session)
    {
        if (number == cachedPage)
            return reinterpret_cast<const unsigned char*>(page.constData());
        if (number <= 0 || number >= pageCount)
            damaged(QCoreApplication::translate(
                        "tessaly::JetFile", "it refers to page %1, past the file's %2 pages")
                        .arg(number)
                        .arg(pageCount),
                &session);
        page.resize(pageSize);
        const ssize_t got
            = ::pread(fd, page.data(), std::size_t(pageSize), off_t(number * pageSize));
        if (got != ssize_t(pageSize)) {
            cachedPage = -1;
            damaged(QCoreApplication::translate("tessaly::JetFile", "page %1 could not be read")
                        .arg(number),
                &session);
        }
        cachedPage = number;
        return reinterpret_cast<const unsigned char*>(page.constData());
    }

    // The bytes of row (pgRow & 0xff) on page (pgRow >> 8) of the long-value pages, valid until
    // the next page is read.
    std::string_view longValueRow(quint32 pgRow, Session& session)
    {
        return rowAt(
            pgRow, true,
            [] { return QCoreApplication::translate("tessaly::JetFile", "a long text"); }, session);
    }

    // what() names the row for a message: made only when there is one.
    template <typename What>
    std::string_view rowAt(quint32 pgRow, bool dataPage, const What& what, Session& session)
    {
        const unsigned char* p = readPage(qint64(pgRow >> 8), session);
        const unsigned row = pgRow & 0xff;
        const int rco = mdb->fmt->row_count_offset;
        if ((dataPage && p[0] != MDB_PAGE_DATA) || row >= le16(p + rco))
            damaged(QCoreApplication::translate("tessaly::JetFile", "%1 points to a missing row")
                        .arg(what()),
                &session);
        const int start = le16(p + rco + 2 + 2 * row) & kOffsetMask;
        const int end = row == 0 ? int(pageSize) : (le16(p + rco + 2 * row) & kOffsetMask);
        if (start > end || end > pageSize)
            damaged(QCoreApplication::translate(
                        "tessaly::JetFile", "%1 points to a row with impossible bounds")
                        .arg(what()),
                &session);
        return std::string_view(reinterpret_cast<const char*>(p) + start, std::size_t(end - start));
    }

    // A memo value whole, from its 12-byte header: inline, on one long-value row, or on a chain
    // (gathered in chain). Valid until the next page is read.
    std::string_view memoBytes(const unsigned char* field, int size, Session& session)
    {
        if (size < kMemoHeader)
            damaged(
                QCoreApplication::translate("tessaly::JetFile", "a long text has a short header"),
                &session);
        const quint32 head = le32(field);
        const auto length = std::size_t(head & 0x3fffffff);
        if (head & 0x80000000u) {
            if (std::size_t(size - kMemoHeader) < length)
                damaged(QCoreApplication::translate(
                            "tessaly::JetFile", "a long text is shorter than it says"),
                    &session);
            return std::string_view(reinterpret_cast<const char*>(field) + kMemoHeader, length);
        }
        // No value is longer than the file that holds it.
        if (qint64(length) > pageCount * pageSize)
            damaged(QCoreApplication::translate(
                        "tessaly::JetFile", "a long text says it is longer than the file"),
                &session);
        quint32 pgRow = le32(field + 4);
        if (head & 0x40000000u) {
            const std::string_view bytes = longValueRow(pgRow, session);
            if (bytes.size() < length)
                damaged(QCoreApplication::translate(
                            "tessaly::JetFile", "a long text is shorter than it says"),
                    &session);
            return bytes.substr(0, length);
        }
        chain.clear();
        chain.reserve(length);
        // Each link holds the next link's address, then data; a chain longer than the file has
        // pages is a loop.
        for (qint64 links = 0; chain.size() < length; ++links) {
            if (pgRow == 0 || links > pageCount)
                damaged(QCoreApplication::translate(
                            "tessaly::JetFile", "a long text's chain of pages breaks off"),
                    &session);
            const std::string_view link = longValueRow(pgRow, session);
            if (link.size() < 4)
                damaged(QCoreApplication::translate(
                            "tessaly::JetFile", "a long text's chain of pages breaks off"),
                    &session);
            pgRow = le32(reinterpret_cast<const unsigned char*>(link.data()));
            chain.append(link.substr(4));
        }
        return std::string_view(chain).substr(0, length);
    }

    // The field's bytes, checked to lie within the page libmdb read.
    const unsigned char* bounded(const MdbField& field, Session& session) const
    {
        const auto* p = static_cast<const unsigned char*>(field.value);
        const auto* base = mdb->pg_buf;
        if (field.siz < 0 || p < base || p + field.siz > base + pageSize)
            damaged(QCoreApplication::translate("tessaly::JetFile", "a row has impossible bounds"),
                &session);
        return p;
    }

    static bool isWholeNumber(const MdbColumn& column)
    {
        return column.col_type == MDB_BYTE || column.col_type == MDB_INT
            || column.col_type == MDB_LONGINT;
    }

    static bool isText(const MdbColumn& column)
    {
        return column.col_type == MDB_TEXT || column.col_type == MDB_MEMO;
    }

    // A byte, integer or long integer field that is not Null.
    qint64 wholeNumber(const MdbColumn& column, const MdbField& field, Session& session) const
    {
        const unsigned char* p = bounded(field, session);
        const int n = field.siz;
        if (column.col_type == MDB_BYTE && n >= 1)
            return qint64(p[0]);
        if (column.col_type == MDB_INT && n >= 2)
            return qint64(qint16(le16(p)));
        if (column.col_type == MDB_LONGINT && n >= 4)
            return qint64(qint32(le32(p)));
        cutShort(column, session);
    }

    // The stored bytes of a text or memo field that is not Null.
    std::string_view textBytes(const MdbColumn& column, const MdbField& field, Session& session)
    {
        const unsigned char* p = bounded(field, session);
        if (column.col_type == MDB_MEMO)
            return memoBytes(p, field.siz, session);
        return std::string_view(reinterpret_cast<const char*>(p), std::size_t(field.siz));
    }

    [[noreturn]] void cutShort(const MdbColumn& column, Session& session) const
    {
        damaged(
            QCoreApplication::translate("tessaly::JetFile", "a value of field \"%1\" is cut short")
                .arg(QString::fromUtf8(column.name)),
            &session);
    }

    QVariant value(const MdbColumn& column, const MdbField& field, Session& session)
    {
        if (column.col_type == MDB_BOOL)
            return QVariant(field.is_null == 0); // the null mask bit is the value
        if (field.is_null)
            return QVariant();
        if (isWholeNumber(column))
            return QVariant(wholeNumber(column, field, session));
        if (isText(column))
            return QVariant(decodeText(textBytes(column, field, session)));
        const unsigned char* p = bounded(field, session);
        const int n = field.siz;
        switch (column.col_type) {
        case MDB_FLOAT:
            if (n >= 4) {
                float f;
                std::memcpy(&f, p, sizeof f);
                return QVariant(double(f));
            }
            break;
        case MDB_DOUBLE:
            if (n >= 8) {
                double f;
                std::memcpy(&f, p, sizeof f);
                return QVariant(f);
            }
            break;
        default:
            return QVariant(QByteArray(reinterpret_cast<const char*>(p), n));
        }
        cutShort(column, session);
    }

    // A catalogue cut short would make tables look missing; it must hold every row it counts.
    void verifyCatalog(Session& session)
    {
        MdbCatalogEntry* objects = nullptr;
        for (guint i = 0; i < mdb->num_catalog && objects == nullptr; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (qstrcmp(entry->object_name, "MSysObjects") == 0)
                objects = entry;
        }
        if (objects == nullptr)
            damaged(QCoreApplication::translate(
                        "tessaly::JetFile", "its list of tables cannot be read"),
                &session);
        std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> def(
            readDefinition(objects, session), &mdb_free_tabledef);
        mdb_rewind_table(def.get());
        guint rows = 0;
        while (mdb_fetch_row(def.get()))
            ++rows;
        if (rows < def->num_rows)
            damaged(
                QCoreApplication::translate("tessaly::JetFile", "its list of tables is cut short"),
                &session);
    }

    // libmdb follows a table definition's usage maps without checking them; a broken one would
    // take the program down instead of giving a message.
    MdbTableDef* readDefinition(MdbCatalogEntry* entry, Session& session)
    {
        const QString name = QString::fromUtf8(entry->object_name);
        const unsigned char* p = readPage(qint64(entry->table_pg), session);
        if (p[0] != MDB_PAGE_TABLE)
            damaged(QCoreApplication::translate(
                        "tessaly::JetFile", "the definition of table %1 is missing")
                        .arg(name),
                &session);
        const quint32 usage = le32(p + mdb->fmt->tab_usage_map_offset);
        const quint32 freeMap = le32(p + mdb->fmt->tab_free_map_offset);
        const QString map
            = QCoreApplication::translate("tessaly::JetFile", "the page map of table %1").arg(name);
        const auto named = [&map] { return map; };
        if (rowAt(usage, false, named, session).empty()
            || rowAt(freeMap, false, named, session).empty())
            damaged(
                QCoreApplication::translate("tessaly::JetFile", "the page map of table %1 is empty")
                    .arg(name),
                &session);

        MdbTableDef* t = mdb_read_table(entry);
        if (t == nullptr)
            damaged(QCoreApplication::translate(
                        "tessaly::JetFile", "the definition of table %1 cannot be read")
                        .arg(name),
                &session);
        bool sound = t->usage_map != nullptr && t->map_sz >= 1;
        if (sound && t->usage_map[0] == 0) {
            sound = t->map_sz >= 5;
        } else if (sound && t->usage_map[0] == 1) {
            for (std::size_t i = 1; sound && i + 4 <= t->map_sz; i += 4)
                sound = le32(t->usage_map + i) < quint64(pageCount);
        } else {
            sound = false;
        }
        if (!sound || mdb_read_columns(t) == nullptr || t->num_cols > MDB_MAX_COLS) {
            mdb_free_tabledef(t);
            damaged(QCoreApplication::translate(
                        "tessaly::JetFile", "the definition of table %1 cannot be read")
                        .arg(name),
                &session);
        }
        return t;
    }

    MdbCatalogEntry* findTable(const QString& name) const
    {
        for (guint i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)
                && QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return nullptr;
    }
};

File::File(const QString& path)
    : d(std::make_unique<Impl>())
{
    d->path = path;
    const QByteArray encoded = QFile::encodeName(path);
    d->fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
    if (d->fd < 0)
        d->fail(QString::fromLocal8Bit(std::strerror(errno)));

    QByteArray head(0x18, '\0');
    const ssize_t got = ::pread(d->fd, head.data(), std::size_t(head.size()), 0);
    head.truncate(qMax<qsizetype>(got, 0));
    d->format = formatOf(head);
    if (d->format == BookFormat::Unknown)
        d->fail(
            QCoreApplication::translate("tessaly::JetFile", "it is not a Jet or Access database"));
    d->pageSize = d->format == BookFormat::Jet3 ? 2048 : 4096;

    struct stat st;
    if (::fstat(d->fd, &st) != 0)
        d->fail(QString::fromLocal8Bit(std::strerror(errno)));
    const qint64 size = qint64(st.st_size);
    // A Jet file is whole pages, at least the header and the catalogue's first page.
    if (size < 3 * d->pageSize)
        d->damaged(size == 1
                ? QCoreApplication::translate("tessaly::JetFile", "it is only %n byte long", "", 1)
                : QCoreApplication::translate(
                    "tessaly::JetFile", "it is only %n bytes long", "", int(size)));
    if (size % d->pageSize != 0)
        d->damaged(QCoreApplication::translate(
            "tessaly::JetFile", "%1 bytes are not a whole number of %2-byte pages")
                       .arg(size)
                       .arg(d->pageSize));
    d->pageCount = size / d->pageSize;

    // libmdb trusts the catalogue's first page; a file without one is refused before it looks.
    QByteArray catalog(d->pageSize, '\0');
    if (::pread(d->fd, catalog.data(), std::size_t(d->pageSize), off_t(2 * d->pageSize))
            != ssize_t(d->pageSize)
        || catalog[0] != char(MDB_PAGE_TABLE))
        d->damaged(
            QCoreApplication::translate("tessaly::JetFile", "its list of tables is missing"));

    Session session;
    d->mdb = mdb_open(encoded.constData(), MDB_NOFLAGS);
    if (d->mdb == nullptr)
        d->fail(QCoreApplication::translate(
                    "tessaly::JetFile", "it cannot be opened as an Access database"),
            &session);
    if (d->mdb->fmt->pg_size != d->pageSize)
        d->damaged(
            QCoreApplication::translate("tessaly::JetFile", "unexpected page size"), &session);
    if (mdb_read_catalog(d->mdb, MDB_TABLE) == nullptr)
        d->damaged(
            QCoreApplication::translate("tessaly::JetFile", "its list of tables cannot be read"),
            &session);
    d->verifyCatalog(session);
    if (d->format == BookFormat::Jet3)
        d->codePage = std::make_unique<CodePageDecoder>(int(d->mdb->f->code_page));
}

File::~File() = default;

QString File::path() const
{
    return d->path;
}

BookFormat File::format() const
{
    return d->format;
}

qint64 File::size() const
{
    return d->pageCount * d->pageSize;
}

struct Row::Cursor {
    File::Impl& file;
    Session& session;
    std::vector<const MdbColumn*> columns; // one for each column asked for
    std::vector<const MdbField*> fields; // the row's field of each, nullptr when it has none
    std::size_t tableRows = 0;
};

std::size_t Row::rowsInTable() const
{
    return m_cursor.tableRows;
}

QVariant Row::value(std::size_t column) const
{
    const MdbField* field = m_cursor.fields[column];
    if (field == nullptr)
        return QVariant();
    return m_cursor.file.value(*m_cursor.columns[column], *field, m_cursor.session);
}

bool Row::isNull(std::size_t column) const
{
    const MdbField* field = m_cursor.fields[column];
    return field == nullptr || (m_cursor.columns[column]->col_type != MDB_BOOL && field->is_null);
}

qint64 Row::integer(std::size_t column) const
{
    const MdbColumn& c = *m_cursor.columns[column];
    if (isNull(column) || !File::Impl::isWholeNumber(c))
        return value(column).toLongLong();
    return m_cursor.file.wholeNumber(c, *m_cursor.fields[column], m_cursor.session);
}

bool Row::appendUtf8(std::size_t column, std::string& out) const
{
    const MdbColumn& c = *m_cursor.columns[column];
    if (isNull(column))
        return false;
    if (File::Impl::isText(c)) {
        File::Impl& file = m_cursor.file;
        file.appendDecoded(file.textBytes(c, *m_cursor.fields[column], m_cursor.session), out);
        return true;
    }
    const QVariant v = value(column);
    if (!v.isValid())
        return false;
    const QByteArray utf8 = v.toString().toUtf8();
    out.append(utf8.constData(), std::size_t(utf8.size()));
    return true;
}

Table File::readTable(const QString& table, const QStringList& columns)
{
    std::vector<std::vector<QVariant>> rows;
    Table result = visitRows(table, columns, [&rows, &columns](const Row& row) {
        std::vector<QVariant> values;
        values.reserve(std::size_t(columns.size()));
        for (qsizetype c = 0; c < columns.size(); ++c)
            values.push_back(row.value(std::size_t(c)));
        rows.push_back(std::move(values));
    });
    result.rows = std::move(rows);
    return result;
}

Table File::visitRows(
    const QString& table, const QStringList& columns, const std::function<void(const Row&)>& visit)
{
    Session session;
    MdbCatalogEntry* entry = d->findTable(table);
    if (entry == nullptr)
        d->fail(QCoreApplication::translate("tessaly::JetFile", "it has no table %1").arg(table),
            &session);

    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> def(
        d->readDefinition(entry, session), &mdb_free_tabledef);
    MdbTableDef* t = def.get();

    Table names;
    names.name = QString::fromUtf8(t->name);
    Row::Cursor cursor { *d, session, {}, {} };
    std::vector<int> wanted; // column index for each requested name
    for (const QString& name : columns) {
        int found = -1;
        for (guint c = 0; c < t->num_cols; ++c) {
            const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
            if (QString::fromUtf8(col->name).compare(name, Qt::CaseInsensitive) == 0) {
                found = int(c);
                break;
            }
        }
        if (found < 0)
            d->fail(QCoreApplication::translate("tessaly::JetFile", "table %1 has no field \"%2\"")
                        .arg(table, name),
                &session);
        wanted.push_back(found);
        const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, guint(found)));
        cursor.columns.push_back(col);
        names.columns.append(QString::fromUtf8(col->name));
    }
    cursor.fields.resize(wanted.size());

    mdb_rewind_table(t);
    std::array<MdbField, MDB_MAX_COLS> fields {};
    // A page holds at most 256 rows; a larger count is damage, not a size to reserve.
    if (quint64(t->num_rows) > quint64(d->pageCount) * 256)
        d->damaged(QCoreApplication::translate("tessaly::JetFile",
                       "table %1 says it holds %2 rows, more than the file has room for")
                       .arg(table)
                       .arg(t->num_rows),
            &session);
    cursor.tableRows = std::size_t(t->num_rows);
    const Row row(cursor);
    std::size_t visited = 0;
    while (mdb_fetch_row(t)) {
        // mdb_fetch_row keeps only offsets, and reads Null as empty; the row's null mask is in
        // what mdb_crack_row gives, so the row is cracked again here.
        int start = 0;
        size_t size = 0;
        if (t->cur_row == 0 || mdb_find_row(d->mdb, int(t->cur_row) - 1, &start, &size) != 0)
            d->damaged(
                QCoreApplication::translate("tessaly::JetFile", "a row of table %1 cannot be found")
                    .arg(table),
                &session);
        const int count = mdb_crack_row(t, start & kOffsetMask, size, fields.data());
        if (count < 0 || guint(count) < t->num_cols)
            d->damaged(
                QCoreApplication::translate("tessaly::JetFile", "a row of table %1 cannot be read")
                    .arg(table),
                &session);

        for (std::size_t w = 0; w < wanted.size(); ++w) {
            cursor.fields[w] = nullptr;
            for (int i = 0; i < count; ++i) {
                if (fields[std::size_t(i)].colnum == wanted[w]) {
                    cursor.fields[w] = &fields[std::size_t(i)];
                    break;
                }
            }
        }
        visit(row);
        ++visited;
    }
    if (visited < t->num_rows)
        d->damaged(QCoreApplication::translate(
                       "tessaly::JetFile", "table %1 should hold %2 rows, %3 could be read")
                       .arg(table)
                       .arg(t->num_rows)
                       .arg(visited),
            &session);
    return names;
}

} // namespace tessaly::jet
