#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tessaly::sql {

// An SQLite failure with the engine's result code and message.
class Error : public std::runtime_error {
public:
    Error(int code, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_code(code)
        , m_message(message)
    {
    }
    int code() const { return m_code; }
    QString message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

class Statement;

// One connection. Every statement binds its values; nothing is spliced into SQL text.
class Database {
public:
    // Read: read-write when the file allows it, so that a journal a crash left beside it is
    // rolled back (a read-only connection cannot, and fails every read); read-only otherwise.
    enum class Mode { ReadWrite, ReadOnly, Read, Create };

    Database() = default;
    Database(const QString& path, Mode mode); // throws Error
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const;

    Statement prepare(const char* sql);
    // Runs statements that take no parameters (schema, transactions).
    void exec(const char* sql);
    // Ends an open transaction without its changes; for the error path, so it never throws.
    void rollBackQuietly() noexcept;
    int changes() const;
    // A table of that name, letter case ignored as SQLite's own names are.
    bool hasTable(const QString& name);
    // What the schema calls that name ("table", "view", "index", "trigger"); empty when absent.
    QString kindOf(const QString& name);
    // Statements that run past this many milliseconds from now fail with SQLITE_INTERRUPT; 0 lifts
    // the limit. A damaged or hostile file must not hold the program for ever.
    void setTimeLimit(qint64 milliseconds);

private:
    sqlite3* m_db = nullptr;
    // Heap-held, as SQLite keeps its address while the connection moves.
    std::unique_ptr<qint64> m_deadline;
};

// A time limit on what a connection runs while it lives.
class TimeLimit {
public:
    TimeLimit(Database& db, qint64 milliseconds)
        : m_db(db)
    {
        m_db.setTimeLimit(milliseconds);
    }
    ~TimeLimit() { m_db.setTimeLimit(0); }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

private:
    Database& m_db;
};

// Whether an error is a statement cut short by Database::setTimeLimit.
bool isTimeLimit(const Error& error);

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    Statement& bind(int index, qint64 value);
    Statement& bind(int index, const QString& text);
    Statement& bind(int index, const std::optional<QString>& text); // nullopt binds NULL
    Statement& bindNull(int index);

    // True while a row is available; throws Error on failure.
    bool step();
    // Runs to completion (for statements that return no rows).
    void run();
    void reset();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    // The text as stored, valid until the next step; nullopt for Null.
    std::optional<std::string_view> optionalUtf8(int column) const;
    // "integer", "real", "text", "blob" or "null", as SQL's typeof() names it.
    bool isInteger(int column) const;
    const char* typeName(int column) const;

private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt)
        : m_db(db)
        , m_stmt(stmt)
    {
    }
    void check(int rc) const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace tessaly::sql
