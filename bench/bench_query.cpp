// The search window paths over the whole King James text: the whole-word find and the query
// built from the query window's terms, against SQLite on the same table.
#include "kjvbook.h"
#include "model/datacontrol.h"
#include "reading/findtext.h"
#include "reading/querybuild.h"
#include "sqliteside.h"
#include "timing.h"

#include <benchmark/benchmark.h>

using namespace tessaly;
using tessaly::bench::timed;

namespace {

bench::KjvBook& book()
{
    static bench::KjvBook instance("bench_query",
        QStringLiteral(
            "and the of that he shall unto for his i lord they be is him not them it with all thou "
            "thy which god was my me said but ye their have will thee from as are when this out "
            "were by you faith faithful hope charity love loved heaven earth day land behold "
            "upon against children"),
        false);
    return instance;
}

// SQLite's nearest form of a failed whole-word FindNext, written as the program runs it: the
// containment test first, the word between blanks only for the rows that hold it.
const bench::SqliteSeconds& sqliteFailedWord()
{
    static const bench::SqliteSeconds seconds = bench::sqliteSeconds(book().path,
        "SELECT ID FROM tblMain WHERE ID > 1 AND body LIKE ?1 AND (body LIKE ?2 OR body LIKE ?3 "
        "OR body LIKE ?4 OR body = ?5) ORDER BY ID LIMIT 1",
        [](sql::Statement& query) {
            query.bind(1, QStringLiteral("%zarathustra%"))
                .bind(2, QStringLiteral("% zarathustra %"))
                .bind(3, QStringLiteral("zarathustra %"))
                .bind(4, QStringLiteral("% zarathustra"))
                .bind(5, QStringLiteral("zarathustra"));
            benchmark::DoNotOptimize(query.step());
        });
    return seconds;
}

// A failed Whole Word Find: a full scan of the book.
void BM_WholeWordFailedFind(benchmark::State& state)
{
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh();
    Recordset& rs = data.recordset();
    const Criterion absent = findCriterion(QStringLiteral("zarathustra"), true, MatchMode::Folded);
    const double seconds = timed(state, [&] {
        rs.findNext(absent);
        if (!rs.noMatch())
            state.SkipWithError("found what is not there");
    });
    state.SetBytesProcessed(state.iterations() * book().bodyBytes);
    state.counters["GBps"] = double(book().bodyBytes) / seconds / 1e9;
    bench::reportAgainst(state, seconds, sqliteFailedWord());
}

// A common word, whole, where most rows holding the letters hold a longer word ("faithful").
void BM_WholeWordAllHits(benchmark::State& state)
{
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh();
    Recordset& rs = data.recordset();
    const Criterion word = findCriterion(QStringLiteral("faith"), true, MatchMode::Folded);
    qint64 hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (rs.findFirst(word); !rs.noMatch(); rs.findNext(word))
            ++hits;
    }
    state.counters["hits"] = double(hits);
}

std::vector<QueryTerm> windowTerms()
{
    // As typed into the query window: faith AND love OR charity, four boxes left empty.
    std::vector<QueryTerm> terms { { QStringLiteral("faith"), QueryConnector::And },
        { QStringLiteral("love"), QueryConnector::And },
        { QStringLiteral("charity"), QueryConnector::Or } };
    for (int i = 0; i < 4; ++i)
        terms.push_back({ QString(), QueryConnector::And });
    return terms;
}

qint64 sqliteQueryRows(sql::Statement& query)
{
    query.bind(1, QStringLiteral("%faith%"))
        .bind(2, QStringLiteral("%love%"))
        .bind(3, QStringLiteral("%charity%"));
    qint64 rows = 0;
    while (query.step())
        ++rows;
    return rows;
}

// The query window's run: the statement built from the terms, the data control refreshed on it
// and moved to its last row for the count.
void BM_QueryWindowThreeTerms(benchmark::State& state)
{
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh(); // loads the book once; later refreshes keep it
    qint64 rows = 0;
    const double seconds = timed(state, [&] {
        data.setRecordSource(
            RecordSource::selection(*buildQueryCriterion(windowTerms(), MatchMode::Folded)));
        data.refresh();
        data.recordset().moveLast();
        rows = data.recordset().recordCount();
    });
    static qint64 sqliteRows = 0;
    static const bench::SqliteSeconds sqlite = bench::sqliteSeconds(book().path,
        "SELECT ID FROM tblMain WHERE body LIKE ?1 AND body LIKE ?2 OR body LIKE ?3 ORDER BY ID",
        [](sql::Statement& query) { sqliteRows = sqliteQueryRows(query); });
    if (rows != sqliteRows)
        state.SkipWithError("row counts differ from SQLite's");
    state.counters["rows"] = double(rows);
    bench::reportAgainst(state, seconds, sqlite);
}

} // namespace

BENCHMARK(BM_WholeWordFailedFind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeWordAllHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryWindowThreeTerms)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
