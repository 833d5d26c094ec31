// NEAR in the query, finds kept to a scope and finds in word forms, over the whole King James text,
// beside SQLite on the same table (SQLite has no NEAR: its nearest is both words anywhere in the
// verse).
#include "kjvbook.h"
#include "model/bookdata.h"
#include "model/datacontrol.h"
#include "reading/findtext.h"
#include "reading/querybuild.h"
#include "reading/searchscope.h"
#include "reading/wordlist.h"
#include "sqliteside.h"
#include "timing.h"

#include <benchmark/benchmark.h>

using namespace tessaly;
using tessaly::bench::timed;

namespace {

bench::KjvBook& book()
{
    static bench::KjvBook instance("bench_nearscope",
        QStringLiteral("and the of that he shall unto for his i lord they be is him not them it "
                       "with all thou thy which god was my me said but ye faith hope love"),
        true);
    return instance;
}

DataControl& wholeBook()
{
    static DataControl data;
    if (!data.isOpen()) {
        data.setDatabaseName(book().path);
        data.refresh();
    }
    return data;
}

// The query window's run on `lord NEAR mercy`: the selection made and counted.
void runNear(benchmark::State& state, NearReach reach)
{
    DataControl& data = wholeBook();
    const Criterion where = *buildQueryCriterion(
        { { QStringLiteral("lord") }, { QStringLiteral("mercy"), QueryConnector::Near } },
        MatchMode::Folded, reach);
    qint64 rows = 0;
    const double seconds = timed(state, [&] {
        data.setRecordSource(RecordSource::selection(where));
        data.refresh();
        rows = data.recordset().recordCount();
    });
    data.setRecordSource(RecordSource::table());
    data.refresh();
    static const bench::SqliteSeconds sqlite = bench::sqliteSeconds(book().path,
        "SELECT ID FROM tblMain WHERE body LIKE '%lord%' AND body LIKE '%mercy%' ORDER BY ID",
        [](sql::Statement& query) {
            while (query.step()) { }
        });
    state.counters["rows"] = double(rows);
    bench::reportAgainst(state, seconds, sqlite);
}

void BM_QueryNearWords(benchmark::State& state)
{
    runNear(state, { 10, 0 });
}

void BM_QueryNearSections(benchmark::State& state)
{
    runNear(state, { 10, 2 });
}

// A failed find over the whole book, then kept to a scope: the scope costs nothing more.
void runFailedFind(benchmark::State& state, const SearchScope& scope)
{
    DataControl& data = wholeBook();
    Recordset& rs = data.recordset();
    const Criterion absent
        = scoped(findCriterion(QStringLiteral("zarathustra"), false, MatchMode::Folded), scope);
    const double seconds = timed(state, [&] {
        rs.findNext(absent);
        if (!rs.noMatch())
            state.SkipWithError("found what is not there");
    });
    static const bench::SqliteSeconds sqlite = bench::sqliteSeconds(book().path,
        "SELECT ID FROM tblMain WHERE ID > 1 AND body LIKE '%zarathustra%' ORDER BY ID LIMIT 1",
        [](sql::Statement& query) { benchmark::DoNotOptimize(query.step()); });
    bench::reportAgainst(state, seconds, sqlite);
}

void BM_FindWholeBook(benchmark::State& state)
{
    runFailedFind(state, {});
}

void BM_FindInPages(benchmark::State& state)
{
    runFailedFind(state, { {}, 400, 2000 });
}

void BM_FindUnderHeadings(benchmark::State& state)
{
    runFailedFind(state,
        { { QStringLiteral("Ge1"), QStringLiteral("Ps119"), QStringLiteral("Mt5"),
              QStringLiteral("Re22") },
            0, 0 });
}

// Word forms over the whole book: a word the book does not hold, and one whose forms
// (pray, prayed, prayer, praying, prayeth...) stand in many verses, every row gathered.
void runWordForms(benchmark::State& state, const QString& word, bool wholeWord)
{
    DataControl& data = wholeBook();
    data.recordset().moveFirst();
    const Criterion forms = Criterion::wordForms(Field::Body, word, wholeWord, MatchMode::Folded);
    qint64 rows = 0;
    const double seconds = timed(state, [&] {
        data.setRecordSource(RecordSource::selection(forms));
        data.refresh();
        rows = data.recordset().recordCount();
    });
    data.setRecordSource(RecordSource::table());
    data.refresh();
    state.counters["rows"] = double(rows);
    state.SetBytesProcessed(state.iterations() * book().bodyBytes);
    state.counters["GBps"] = double(book().bodyBytes) / seconds / 1e9;
}

void BM_WordFormsAbsent(benchmark::State& state)
{
    runWordForms(state, QStringLiteral("zarathustra"), true);
}

void BM_WordFormsPray(benchmark::State& state)
{
    runWordForms(state, QStringLiteral("pray"), false);
}

void BM_WordFormsLordWhole(benchmark::State& state)
{
    runWordForms(state, QStringLiteral("lord"), true);
}

// View > Word List made from the book's folded text (folded once when the book is read).
void BM_WordList(benchmark::State& state)
{
    const std::shared_ptr<const BookData> read = wholeBook().book();
    std::size_t words = 0;
    for (auto _ : state) {
        words = buildWordList(*read, MatchMode::Folded).words.size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = double(words);
}

} // namespace

BENCHMARK(BM_WordList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordFormsAbsent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordFormsPray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordFormsLordWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryNearWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryNearSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWholeBook)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindInPages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindUnderHeadings)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
