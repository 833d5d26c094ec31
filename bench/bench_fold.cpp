// What ignoring accents costs over exact matching: folding the book's text, and a failed find.
#include "kjvbook.h"
#include "match/foldedcolumn.h"
#include "match/likepattern.h"
#include "match/textfold.h"
#include "model/datacontrol.h"
#include "timing.h"

#include <benchmark/benchmark.h>

using namespace tessaly;
using tessaly::bench::bestSeconds;
using tessaly::bench::timed;

namespace {

bench::KjvBook& book()
{
    static bench::KjvBook instance("bench_fold",
        QStringLiteral("and the of that he shall unto for his i lord they be is him not them it "
                       "with all thou thy which god was my me said but ye their have will thee"),
        false);
    return instance;
}

std::vector<std::optional<QString>> bodies()
{
    static const std::vector<std::optional<QString>> values = [] {
        DataControl data;
        data.setDatabaseName(book().path);
        data.refresh();
        const Recordset& rs = data.recordset();
        std::vector<std::optional<QString>> all;
        for (qint64 at = 0; at < rs.recordCount(); ++at)
            all.push_back(rs.rowAt(at).body);
        return all;
    }();
    return values;
}

// The bodies as the book holds them.
const TextColumn& storedBodies()
{
    static const TextColumn stored = [] {
        TextColumn column;
        for (const auto& body : bodies())
            column.appendText(body);
        return column;
    }();
    return stored;
}

double foldSeconds(MatchMode mode)
{
    return bestSeconds([&] {
        FoldedColumn column;
        column.assign(storedBodies(), mode);
        benchmark::DoNotOptimize(column.size());
    });
}

// The folded copy of every body, made once per book and mode (in the background once the first
// page is up, or at the first find in the other mode).
void BM_FoldBodies(benchmark::State& state)
{
    const MatchMode mode = state.range(0) ? MatchMode::Folded : MatchMode::Exact;
    state.SetLabel(mode == MatchMode::Folded ? "folded" : "exact");
    const TextColumn& stored = storedBodies();
    const double seconds = timed(state, [&] {
        FoldedColumn column;
        column.assign(stored, mode);
        benchmark::DoNotOptimize(column.size());
    });
    state.counters["MBps"] = double(book().bodyBytes) / seconds / 1e6;
    state.counters["x_exact"] = foldSeconds(MatchMode::Exact) / seconds;
}

// The bodies as UTF-8, as the book will hold them.
const std::vector<std::string>& utf8Bodies()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const auto& body : bodies())
            all.push_back(body ? body->toUtf8().toStdString() : std::string());
        return all;
    }();
    return texts;
}

// Every body folded from its UTF-8 into one buffer, as a column holds them; beside it the same
// from the QString of each body (today's route), and from UTF-8 through a QString.
void BM_FoldUtf8(benchmark::State& state)
{
    const MatchMode mode = state.range(0) ? MatchMode::Folded : MatchMode::Exact;
    state.SetLabel(mode == MatchMode::Folded ? "folded" : "exact");
    const auto& texts = utf8Bodies();
    std::size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += text.size() + 1;
    const auto column = [bytes](const auto& values, auto foldInto) {
        std::string all;
        all.reserve(bytes);
        for (const auto& value : values) {
            foldInto(all, value);
            all.push_back('\0');
        }
        benchmark::DoNotOptimize(all.data());
    };
    const double seconds = timed(state, [&] {
        column(texts, [mode](std::string& all, const std::string& text) {
            appendFoldedUtf8(all, text, mode);
        });
    });
    const auto values = bodies();
    const double qstringSeconds = bestSeconds([&] {
        column(values, [mode](std::string& all, const std::optional<QString>& value) {
            if (value)
                all += foldForMatch(*value, mode);
        });
    });
    const double decodedSeconds = bestSeconds([&] {
        column(texts, [mode](std::string& all, const std::string& text) {
            all += foldForMatch(QString::fromUtf8(text.data(), qsizetype(text.size())), mode);
        });
    });
    state.counters["MBps"] = double(bytes) / seconds / 1e6;
    state.counters["qstring_MBps"] = double(bytes) / qstringSeconds / 1e6;
    state.counters["fromutf8_MBps"] = double(bytes) / decodedSeconds / 1e6;
    state.counters["x_qstring"] = qstringSeconds / seconds;
}

const char* const kAbsent[] = { "zarathustra", "the the the", "bahá'í" };

Criterion anywhere(const char* text, MatchMode mode)
{
    return Criterion::like(
        Field::Body, QLatin1Char('*') + QString::fromUtf8(text) + QLatin1Char('*'), mode);
}

double failedFindSeconds(const char* text, MatchMode mode)
{
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh();
    Recordset& rs = data.recordset();
    const Criterion absent = anywhere(text, mode);
    rs.findNext(absent);
    return bestSeconds([&] { rs.findNext(absent); }, 20);
}

// A failed find from the first row, folded and exact, each printed beside the other.
void BM_FailedFindByMode(benchmark::State& state)
{
    const char* text = kAbsent[state.range(0)];
    const MatchMode mode = state.range(1) ? MatchMode::Folded : MatchMode::Exact;
    state.SetLabel(std::string(text) + (mode == MatchMode::Folded ? " folded" : " exact"));
    DataControl data;
    data.setDatabaseName(book().path);
    data.refresh();
    Recordset& rs = data.recordset();
    const Criterion absent = anywhere(text, mode);
    rs.findNext(absent); // the folded copy is made here, outside the timing
    const double seconds = timed(state, [&] {
        rs.findNext(absent);
        if (!rs.noMatch())
            state.SkipWithError("found what is not there");
    });
    state.counters["GBps"] = double(book().bodyBytes) / seconds / 1e9;
    state.counters["x_exact"] = failedFindSeconds(text, MatchMode::Exact) / seconds;
}

} // namespace

BENCHMARK(BM_FoldBodies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FailedFindByMode)
    ->ArgsProduct({ { 0, 1, 2 }, { 0, 1 } })
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
