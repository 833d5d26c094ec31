// Opening a book the size of the whole KJV to its first page: the Jet file against the same book
// in the SQLite format.
#include "formats/jetbook.h"
#include "formats/jetreader.h"
#include "formats/sqlitebookwriter.h"
#include "model/datacontrol.h"
#include "notestore/bookkey.h"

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
    const std::vector<SectionRecord> rows
        = openJetFile(jetBook(), BookFormat::Jet4)->loadRows().records();
    QStringList headings;
    for (const SectionRecord& r : rows) {
        if (r.roman && !r.roman->isEmpty() && headings.size() < 20)
            headings << *r.roman;
    }
    const QString file = dir.filePath(QStringLiteral("orvane.mdb"));
    writeSqliteBook(file, { QStringLiteral("Tessaly"), rows, headings });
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

// The same read in this process, without the guarding child: what the guard costs.
void BM_ReadJetRowsUnguarded(benchmark::State& state)
{
    if (!QFileInfo::exists(jetBook())) {
        state.SkipWithError("the Jet test files are not there");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(jet::readBookRowsHere(jetBook()));
}

// What the note store files a SQLite book under, made from its rows as they are read.
void BM_SqliteTextKey(benchmark::State& state)
{
    if (!QFileInfo::exists(jetBook())) {
        state.SkipWithError("the Jet test files are not there");
        return;
    }
    const SectionRows rows = openBookFileOnly(sqliteBook())->loadRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(bookTextKey(rows));
}

BENCHMARK(BM_OpenJet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJetRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJetRowsUnguarded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteTextKey)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
