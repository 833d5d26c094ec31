// Find and query over the whole King James text, against SQLite's own LIKE on the same table.
#include "kjvbook.h"
#include "match/likepattern.h"
#include "match/literalsearch.h"
#include "model/bookdata.h"
#include "model/datacontrol.h"
#include "reading/findtext.h"
#include "reading/querybuild.h"
#include "sqliteside.h"
#include "timing.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <map>
#include <vector>

using namespace tessaly;
using tessaly::bench::timed;

namespace {

bench::KjvBook& book()
{
    static bench::KjvBook instance("bench_find",
        QStringLiteral(
            "and the of that he shall unto for his i lord they be is him not them it with all thou "
            "thy which god was my me said but ye their have will thee from as are when this out "
            "were by you up israel king man hath people son before came house there then went "
            "into one come had faith hope charity heaven earth day land behold upon against "
            "children"),
        true);
    return instance;
}

// Texts that no verse holds: rare letters (the byte filter has little to do), one outside ASCII,
// and common letters and words, where a filter on the wrong bytes finds a candidate every few
// bytes.
const char* const kAbsent[] = { "zarathustra", "salvation of the lamb", "bahá'í", "the the the",
    "eee", "and and and", "e e e e" };

// The SQLite form of a failed FindNext from the first row: the first later row that matches.
const char* const kFindNextSql
    = "SELECT ID FROM tblMain WHERE ID > ?1 AND body LIKE ?2 ORDER BY ID LIMIT 1";

const bench::SqliteSeconds& sqliteFailedFind(int text)
{
    static std::map<int, bench::SqliteSeconds> measured;
    if (!measured.count(text)) {
        const QString like = QLatin1Char('%') + QString::fromUtf8(kAbsent[text]) + QLatin1Char('%');
        measured[text]
            = bench::sqliteSeconds(book().path, kFindNextSql, [&](sql::Statement& query) {
                  query.bind(1, qint64(1)).bind(2, like);
                  benchmark::DoNotOptimize(query.step());
              });
    }
    return measured[text];
}

const char* const kQuerySql
    = "SELECT ID FROM tblMain WHERE body LIKE ?1 AND body LIKE ?2 OR body LIKE ?3 ORDER BY ID";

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

Criterion threeTerms()
{
    return *buildQueryCriterion({ { QStringLiteral("faith"), QueryConnector::And },
                                    { QStringLiteral("love"), QueryConnector::And },
                                    { QStringLiteral("charity"), QueryConnector::Or } },
        MatchMode::Folded);
}

Criterion absentText(int text, MatchMode mode)
{
    return Criterion::like(
        Field::Body, QLatin1Char('*') + QString::fromUtf8(kAbsent[text]) + QLatin1Char('*'), mode);
}

// Memory well beyond the processor's caches (32 MB of L3 here), written before a cold run so
// that the book's text is no longer in any of them.
void evictCaches()
{
    static std::vector<char> other(96u << 20, 1);
    static char round = 0;
    ++round;
    for (std::size_t at = 0; at < other.size(); at += 64)
        other[at] = round;
    benchmark::ClobberMemory();
}

template <typename Run> double secondsOf(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each run finds the text from the first row accents ignored (as the reader searches by
// default), then exactly, then a bare memchr goes over the same folded bytes for a byte they do
// not hold: the speed of reading them, the practical limit, and glibc's memmem. Then the same find
// and memchr once more each after the caches are filled with other memory (cold). All in turn, so
// that every figure sees the same machine; the time shown is the warm folded find's, and each
// figure is the median of the runs.
void failedFind(benchmark::State& state, LiteralPath path)
{
    setLiteralSearchPath(path);
    if (literalSearchPath() != path) {
        setLiteralSearchVectorised(true);
        state.SkipWithError("this processor has not got this path");
        return;
    }
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh();
    Recordset& rs = data.recordset();
    const int text = int(state.range(0));
    state.SetLabel(kAbsent[text]);
    const Criterion folded = absentText(text, MatchMode::Folded);
    const Criterion exact = absentText(text, MatchMode::Exact);
    const auto findFails = [&](const Criterion& absent) {
        const double seconds = secondsOf([&] {
            rs.findNext(absent); // from the first row to the end, no hit: the row stays
        });
        if (!rs.noMatch())
            state.SkipWithError("found what is not there");
        return seconds;
    };
    // Both compiled and both columns built before timing.
    findFails(folded);
    findFails(exact);
    const FoldedColumn* column = rs.snapshot().book->column(Field::Body, MatchMode::Folded);
    const auto readAll = [column] {
        return secondsOf(
            [column] { benchmark::DoNotOptimize(std::memchr(column->data(), 1, column->size())); });
    };
    // glibc's memmem over the same bytes: the system's own search, for the folded key.
    const std::string key = foldForMatch(QString::fromUtf8(kAbsent[text]), MatchMode::Folded);
    const auto systemSearch = [column, &key] {
        return secondsOf([&] {
            benchmark::DoNotOptimize(
                memmem(column->data(), column->size(), key.data(), key.size()));
        });
    };
    std::vector<double> warm, warmExact, warmMemchr, warmMemmem, cold, coldMemchr;
    for (auto _ : state) {
        // Warm is each one's second run in a row: the cold runs before left the caches full of
        // other memory.
        findFails(folded);
        const double once = findFails(folded);
        state.SetIterationTime(once);
        warm.push_back(once);
        findFails(exact);
        warmExact.push_back(findFails(exact));
        warmMemchr.push_back(readAll());
        warmMemmem.push_back(systemSearch());
        evictCaches();
        cold.push_back(findFails(folded));
        evictCaches();
        coldMemchr.push_back(readAll());
    }
    setLiteralSearchVectorised(true);
    const double bytes = double(column->size());
    const double seconds = median(warm);
    const double exactSeconds = median(warmExact);
    state.counters["folded_us"] = seconds * 1e6;
    state.counters["exact_us"] = exactSeconds * 1e6;
    state.counters["x_exact"] = seconds / exactSeconds;
    state.counters["GBps"] = bytes / seconds / 1e9;
    state.counters["memchr_GBps"] = bytes / median(warmMemchr) / 1e9;
    state.counters["memmem_GBps"] = bytes / median(warmMemmem) / 1e9;
    state.counters["x_memmem"] = seconds / median(warmMemmem);
    state.counters["cold_GBps"] = bytes / median(cold) / 1e9;
    state.counters["memchr_cold_GBps"] = bytes / median(coldMemchr) / 1e9;
    state.counters["x_memchr_cold"] = median(cold) / median(coldMemchr);
    bench::reportAgainst(state, seconds, sqliteFailedFind(text));
}

void BM_FailedFind(benchmark::State& state)
{
    failedFind(state, LiteralPath::Avx2);
}
void BM_FailedFindSse2(benchmark::State& state)
{
    failedFind(state, LiteralPath::Sse2);
}
void BM_FailedFindPortable(benchmark::State& state)
{
    failedFind(state, LiteralPath::Portable);
}

// A query as the query window runs it: the data control refreshed on a selection.
void BM_ThreeTermQuery(benchmark::State& state)
{
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh(); // loads the book once; later refreshes keep it
    data.setRecordSource(RecordSource::selection(threeTerms()));
    qint64 rows = 0;
    const double seconds = timed(state, [&] {
        data.refresh();
        rows = data.recordset().recordCount();
    });
    static qint64 sqliteRows = 0;
    static const bench::SqliteSeconds sqlite = bench::sqliteSeconds(
        book().path, kQuerySql, [](sql::Statement& query) { sqliteRows = sqliteQueryRows(query); });
    if (rows != sqliteRows)
        state.SkipWithError("row counts differ from SQLite's");
    state.counters["rows"] = double(rows);
    bench::reportAgainst(state, seconds, sqlite);
}

// Stepping with FindNext through every verse that has a common word.
void BM_FindNextThroughHits(benchmark::State& state)
{
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh();
    Recordset& rs = data.recordset();
    const Criterion word = Criterion::like(Field::Body, QStringLiteral("*lord*"));
    qint64 hits = 0;
    for (auto _ : state) {
        rs.moveFirst();
        for (rs.findFirst(word); !rs.noMatch(); rs.findNext(word))
            ++hits;
    }
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}

// Stepping with FindNext through every verse that has a word as a whole word, as the find box
// asks for it: argument 0 compares exactly, 1 folded.
void BM_WholeWordFindNext(benchmark::State& state)
{
    const MatchMode mode = state.range(0) == 0 ? MatchMode::Exact : MatchMode::Folded;
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh();
    Recordset& rs = data.recordset();
    const Criterion word = findCriterion(QStringLiteral("lord"), true, mode);
    qint64 hits = 0;
    for (auto _ : state) {
        rs.moveFirst();
        for (rs.findFirst(word); !rs.noMatch(); rs.findNext(word))
            ++hits;
    }
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}

// Opening the book: reading every row and folding the text.
void BM_OpenBook(benchmark::State& state)
{
    for (auto _ : state) {
        DataControl data;
        data.setDatabaseName(book().path);
        data.refresh();
        benchmark::DoNotOptimize(data.recordset().recordCount());
    }
}

} // namespace

// Each run evicts the caches twice (some milliseconds), so a fixed count of runs.
BENCHMARK(BM_FailedFind)
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Iterations(41)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FailedFindSse2)
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Iterations(41)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FailedFindPortable)
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Iterations(41)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeTermQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNextThroughHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeWordFindNext)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
