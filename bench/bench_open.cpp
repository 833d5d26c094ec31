// Opening a book the size of the whole KJV to its first page: the Jet file against the same book
// in the SQLite format.
#include "book/datacontrol.h"
#include "book/jetbook.h"
#include "book/sqlitedb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tessaly;

namespace {

QString jetBook()
{
    return QStringLiteral(TESSALY_JET_FIXTURES "/kjv-book.mdb");
}

// The same rows written in the shipped format, once per run.
QString sqliteBook()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    const std::vector<SectionRecord> rows = openJetFile(jetBook(), BookFormat::Jet4)->loadRows();
    const QString file = dir.filePath(QStringLiteral("orvane.mdb"));
    sql::Database db(file, sql::Database::Mode::Create);
    db.exec("BEGIN");
    db.exec("CREATE TABLE tblMain(ID INTEGER PRIMARY KEY, page INTEGER NOT NULL, roman TEXT, body "
            "TEXT, "
            "note TEXT)");
    db.exec("CREATE TABLE tblHeadings(position INTEGER PRIMARY KEY, title TEXT NOT NULL)");
    db.exec("CREATE TABLE tblBook(key TEXT PRIMARY KEY, value TEXT)");
    sql::Statement insert = db.prepare("INSERT INTO tblMain VALUES(?1, ?2, ?3, ?4, ?5)");
    QStringList headings;
    for (const SectionRecord& r : rows) {
        insert.reset();
        insert.bind(1, r.id).bind(2, r.page).bind(3, r.roman).bind(4, r.body).bind(5, r.note).run();
        if (r.roman && !r.roman->isEmpty() && headings.size() < 20)
            headings << *r.roman;
    }
    sql::Statement heading = db.prepare("INSERT INTO tblHeadings VALUES(?1, ?2)");
    for (qsizetype i = 0; i < headings.size(); ++i) {
        heading.reset();
        heading.bind(1, qint64(i + 1)).bind(2, headings[i]).run();
    }
    db.exec("COMMIT");
    path = file;
    return path;
}

void openToFirstPage(benchmark::State& state, const QString& path)
{
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("the book file is not there");
        return;
    }
    for (auto _ : state) {
        DataControl data;
        data.setDatabaseName(path);
        data.refresh();
        benchmark::DoNotOptimize(data.recordset().current().body);
    }
}

void BM_OpenJet(benchmark::State& state)
{
    openToFirstPage(state, jetBook());
}
void BM_OpenSqlite(benchmark::State& state)
{
    if (!QFileInfo::exists(jetBook())) {
        state.SkipWithError("the Jet test files are not there");
        return;
    }
    openToFirstPage(state, sqliteBook());
}

// The Jet reader alone, without the recordset that both formats share.
void BM_ReadJetRows(benchmark::State& state)
{
    if (!QFileInfo::exists(jetBook())) {
        state.SkipWithError("the Jet test files are not there");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(openJetFile(jetBook(), BookFormat::Jet4)->loadRows());
}

BENCHMARK(BM_OpenJet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJetRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
