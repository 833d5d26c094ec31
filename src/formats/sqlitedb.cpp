#include "formats/sqlitedb.h"

#include <QFile>
#include <chrono>
#include <sqlite3.h>
#include <utility>

namespace tessaly::sql {

namespace {

    QString messageOf(sqlite3* db, int rc)
    {
        if (db != nullptr)
            return QString::fromUtf8(sqlite3_errmsg(db));
        return QString::fromUtf8(sqlite3_errstr(rc));
    }

    // A name beginning "file:" would be read as a URI; a leading "./" keeps it a plain path.
    QByteArray plainPath(const QString& path)
    {
        QByteArray bytes = QFile::encodeName(path);
        if (bytes.toLower().startsWith("file:"))
            bytes.prepend("./");
        return bytes;
    }

    qint64 monotonicMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    int pastDeadline(void* deadline)
    {
        return monotonicMs() >= *static_cast<const qint64*>(deadline) ? 1 : 0;
    }

    sqlite3* openConnection(const QByteArray& path, int flags)
    {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = messageOf(db, rc);
            sqlite3_close(db);
            throw Error(rc, message);
        }
        return db;
    }

} // namespace

Database::Database(const QString& path, Mode mode)
{
    const QByteArray name = plainPath(path);
    switch (mode) {
    case Mode::ReadWrite:
        m_db = openConnection(name, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE);
        break;
    case Mode::ReadOnly:
        m_db = openConnection(name, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY);
        break;
    case Mode::Read:
        try {
            m_db = openConnection(name, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE);
        } catch (const Error&) {
            m_db = openConnection(name, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY);
        }
        break;
    case Mode::Create:
        m_db = openConnection(
            name, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        break;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 1000);
}

Database::~Database()
{
    if (m_db != nullptr)
        sqlite3_close_v2(m_db);
}

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_deadline(std::move(other.m_deadline))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        if (m_db != nullptr)
            sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
        m_deadline = std::move(other.m_deadline);
    }
    return *this;
}

void Database::setTimeLimit(qint64 milliseconds)
{
    if (milliseconds <= 0) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        m_deadline.reset();
        return;
    }
    if (!m_deadline)
        m_deadline = std::make_unique<qint64>();
    *m_deadline = monotonicMs() + milliseconds;
    // Some thousands of steps between looks: a look costs a clock read, a step a few ns.
    sqlite3_progress_handler(m_db, 4096, pastDeadline, m_deadline.get());
}

bool isTimeLimit(const Error& error)
{
    return (error.code() & 0xFF) == SQLITE_INTERRUPT;
}

bool Database::isReadOnly() const
{
    return m_db != nullptr && sqlite3_db_readonly(m_db, "main") == 1;
}

Statement Database::prepare(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw Error(rc, messageOf(m_db, rc));
    return Statement(m_db, stmt);
}

void Database::exec(const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error != nullptr ? QString::fromUtf8(error) : messageOf(m_db, rc);
        sqlite3_free(error);
        throw Error(rc, message);
    }
}

void Database::rollBackQuietly() noexcept
{
    if (m_db != nullptr && sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::hasTable(const QString& name)
{
    return kindOf(name) == QLatin1String("table");
}

QString Database::kindOf(const QString& name)
{
    Statement query = prepare("SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE "
                              "ORDER BY type = 'table' DESC LIMIT 1");
    query.bind(1, name);
    return query.step() ? query.text(0) : QString();
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

Statement::~Statement()
{
    if (m_stmt != nullptr)
        sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        if (m_stmt != nullptr)
            sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw Error(rc, messageOf(m_db, rc));
}

Statement& Statement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement& Statement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    check(sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
        SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind(int index, const std::optional<QString>& text)
{
    return text ? bind(index, *text) : bindNull(index);
}

Statement& Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = messageOf(m_db, rc);
    const int code = sqlite3_extended_errcode(m_db);
    sqlite3_reset(m_stmt);
    throw Error(code, message);
}

void Statement::run()
{
    while (step()) { }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString Statement::text(int column) const
{
    const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, column));
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    if (data == nullptr)
        return QString();
    return QString(reinterpret_cast<const QChar*>(data), bytes / 2);
}

std::optional<QString> Statement::optionalText(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::optional<std::string_view> Statement::optionalUtf8(int column) const
{
    // Asked first for the text, which is there for all but Null and an empty blob: the type is
    // looked at only then, one call fewer a field over a whole book.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (data == nullptr)
        return isNull(column) ? std::nullopt : std::optional(std::string_view());
    return std::string_view(data, std::size_t(sqlite3_column_bytes(m_stmt, column)));
}

bool Statement::isInteger(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER;
}

const char* Statement::typeName(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return "integer";
    case SQLITE_FLOAT:
        return "real";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "blob";
    default:
        return "null";
    }
}

} // namespace tessaly::sql
