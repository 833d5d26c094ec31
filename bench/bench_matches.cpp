// The All Matches list over the whole King James text: every hit of a common word, beside the
// time of one failed find over the same rows.
#include "kjvbook.h"
#include "model/datacontrol.h"
#include "notestore/notestore.h"
#include "reading/matchlist.h"
#include "timing.h"

#include <benchmark/benchmark.h>

using namespace tessaly;
using tessaly::bench::timed;

namespace {

bench::KjvBook& book()
{
    static bench::KjvBook instance("bench_matches",
        QStringLiteral("and the of that he shall unto for his i lord they be is him not them it "
                       "with all thou thy which god was my me said but ye their have will thee "
                       "from as are when this out were by you up israel king man hath people son"),
        false);
    return instance;
}

DataControl& openBook()
{
    static DataControl data;
    if (!data.isOpen()) {
        data.setDatabaseName(book().path);
        data.refresh();
    }
    return data;
}

// The reference: a find from the first row that matches nothing and so reads every row.
double failedFindSeconds()
{
    static const double seconds = [] {
        Recordset& rs = openBook().recordset();
        const Criterion absent = Criterion::like(Field::Body, QStringLiteral("*zarathustra*"));
        return bench::bestSeconds([&] {
            rs.moveFirst();
            rs.findNext(absent);
        });
    }();
    return seconds;
}

// range(0): 0 any part, 1 whole word; range(1): 0 accents ignored, 1 exact.
void BM_AllMatches(benchmark::State& state)
{
    const bool wholeWord = state.range(0) != 0;
    const MatchMode mode = state.range(1) != 0 ? MatchMode::Exact : MatchMode::Folded;
    state.SetLabel(QStringLiteral("the, %1, %2")
                       .arg(wholeWord ? QStringLiteral("whole word") : QStringLiteral("any part"),
                           mode == MatchMode::Exact ? QStringLiteral("exact")
                                                    : QStringLiteral("accents ignored"))
                       .toStdString());
    const Recordset& rs = openBook().recordset();
    std::size_t hits = 0;
    const double seconds = timed(state, [&] {
        const MatchList list = collectMatches(rs, QStringLiteral("the"), wholeWord, mode);
        hits = list.hits.size();
        benchmark::DoNotOptimize(list.hits.data());
    });
    state.counters["hits"] = double(hits);
    state.counters["ms"] = seconds * 1e3;
    state.counters["goal_ms"] = 50;
    state.counters["failed_find_ms"] = failedFindSeconds() * 1e3;
    state.counters["x_failed_find"] = seconds / failedFindSeconds();
}

// One screenful of lines, as the list draws them when it opens or scrolls a page.
void BM_MatchLines(benchmark::State& state)
{
    const Recordset& rs = openBook().recordset();
    const MatchList list = collectMatches(rs, QStringLiteral("the"), false, MatchMode::Folded);
    constexpr std::size_t kScreen = 40;
    std::size_t at = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kScreen; ++i) {
            const MatchPlace& hit = list.hits[(at + i) % list.hits.size()];
            benchmark::DoNotOptimize(matchLine(rs.rowAt(hit.row), hit.start, hit.length));
        }
        at += 997;
    }
}

} // namespace

BENCHMARK(BM_AllMatches)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchLines)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
