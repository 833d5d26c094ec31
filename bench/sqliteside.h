#pragma once

// SQLite measured beside Tessaly in the same run, on the same rows, at its best: a page cache
// that holds the whole file and is filled before timing. The cold figure is a new connection for
// every run (SQLite's page cache empty, the file in the system's cache), as when a program opens
// the book for one search.
#include "formats/sqlitedb.h"
#include "timing.h"

#include <QByteArray>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <functional>

namespace tessaly::bench {

inline sql::Database openSqlite(const QString& path, bool warm)
{
    sql::Database db(path, sql::Database::Mode::ReadOnly);
    if (warm) {
        // A negative size is in KiB; a margin above the file for SQLite's own bookkeeping.
        const qint64 kib = QFileInfo(path).size() / 1024 + 1024;
        const QByteArray pragma = "PRAGMA cache_size = -" + QByteArray::number(kib);
        db.exec(pragma.constData());
        auto all = db.prepare("SELECT sum(length(body)), sum(length(note)) FROM tblMain");
        all.step();
    }
    return db;
}

struct SqliteSeconds {
    double warm = 0;
    double cold = 0;
};

// run: binds and steps one prepared statement of sql, as one search does.
inline SqliteSeconds sqliteSeconds(
    const QString& path, const char* sql, const std::function<void(sql::Statement&)>& run)
{
    SqliteSeconds seconds;
    sql::Database db = openSqlite(path, true);
    sql::Statement statement = db.prepare(sql);
    seconds.warm = bestSeconds([&] {
        statement.reset();
        run(statement);
    });
    seconds.cold = bestSeconds([&] {
        sql::Database fresh = openSqlite(path, false);
        sql::Statement once = fresh.prepare(sql);
        run(once);
    });
    return seconds;
}

// Each figure with what it is compared to: SQLite's seconds and how many times faster we are.
inline void reportAgainst(benchmark::State& state, double ours, const SqliteSeconds& sqlite)
{
    state.counters["sqlite_us"] = sqlite.warm * 1e6;
    state.counters["x_sqlite"] = sqlite.warm / ours;
    state.counters["sqlite_cold_us"] = sqlite.cold * 1e6;
    state.counters["x_cold"] = sqlite.cold / ours;
}

} // namespace tessaly::bench
