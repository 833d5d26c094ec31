// The All Matches window on a common word, on the KJV and on books ten (and, when asked, a
// hundred) times its size: how long the reader's thread is held when it opens, when its first
// lines and its whole list are in, the longest the window stops answering meanwhile, and the
// cost of typing in the find box with the window open, beside the same typing with it closed.
// Memory is read before and after the list.
#include "app/dispatch.h"
#include "kjvbook.h"
#include "quietservices.h"
#include "repeatedbook.h"
#include "search/allmatchesmodel.h"
#include "search/frmallmatches.h"
#include "search/searchcontroller.h"
#include "settings/appstate.h"
#include "view/findbar.h"
#include "view/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace tessaly;

namespace {

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs the event loop until done() or the time is up; the longest the loop was held by one turn.
template <typename Done> double pumpUntil(Done done, double ms)
{
    QElapsedTimer t;
    t.start();
    double longest = 0;
    while (!done() && msSince(t) < ms) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, msSince(turn));
    }
    return longest;
}

struct Opening {
    double call = 0, firstLines = 0, whole = 0, longestTurn = 0;
    long hits = 0, listKb = 0;
    double listMb = 0; // what the list's places hold, room to grow included
};

Opening openAllMatches(FrmMain& main, SearchController& search)
{
    Opening r;
    main.findBar().setText(QStringLiteral("the"));
    QCoreApplication::processEvents();
    const long before = residentKb();
    QElapsedTimer t;
    t.start();
    search.openAllMatches();
    r.call = msSince(t);
    auto* window = main.findChild<FrmAllMatches*>();
    if (!window)
        return r;
    const AllMatchesModel& model = window->model();
    r.longestTurn = pumpUntil([&] { return model.rowCount() > 0; }, 60000);
    r.firstLines = msSince(t);
    // The lines just in are drawn before the next part is taken.
    r.longestTurn = std::max(r.longestTurn, pumpUntil([] { return false; }, 1));
    r.longestTurn = std::max(r.longestTurn, pumpUntil([&] { return !model.gathering(); }, 600000));
    r.whole = msSince(t);
    r.hits = model.rowCount();
    r.listKb = residentKb() - before;
    r.listMb = double(model.matches().hits.capacity() * sizeof(MatchPlace)) / 1024 / 1024;
    return r;
}

// Types text into the find box a key at a time, `gapMs` apart, as a reader does; the longest a
// key's own handling and the longest any turn of the loop held the window, until the last list
// is in.
struct Typing {
    double longestKey = 0, longestTurn = 0;
};

Typing typeInto(FrmMain& main, const QString& text, double gapMs)
{
    Typing r;
    auto* box = main.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    box->clear();
    box->setFocus();
    QCoreApplication::processEvents();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
        r.longestKey = std::max(r.longestKey, msSince(t));
        r.longestTurn = std::max(r.longestTurn, pumpUntil([] { return false; }, gapMs));
    }
    auto* window = main.findChild<FrmAllMatches*>();
    // The list follows the box once the reader pauses.
    r.longestTurn = std::max(r.longestTurn, pumpUntil([] { return false; }, 200));
    if (window)
        r.longestTurn = std::max(
            r.longestTurn, pumpUntil([window] { return !window->model().gathering(); }, 600000));
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A number asks for that many runs; "100" after it adds the book a hundred times the KJV.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const bool hundred = argc > 2 && QByteArray(argv[2]) == "100";
    QTemporaryDir dir;
    bench::KjvBook kjv(
        "bench_allmatches", QStringLiteral("and the of to that in he shall unto for"), true);
    struct Book {
        const char* name;
        QString path;
        std::vector<Opening> openings;
        std::vector<Typing> open, closed;
        // Resident memory of the process: before the book, with its first page up, after the
        // first find, after the first list, after typing with it open, after closing it.
        std::vector<long> residentMb;
    };
    std::vector<Book> books { { "KJV", bench::writeRepeatedBook(dir.filePath(u"1"_qs), kjv, 1), {},
                                  {}, {}, {} },
        { "10x KJV", bench::writeRepeatedBook(dir.filePath(u"10"_qs), kjv, 10), {}, {}, {}, {} } };
    if (hundred)
        books.push_back({ "100x KJV", bench::writeRepeatedBook(dir.filePath(u"100"_qs), kjv, 100),
            {}, {}, {}, {} });

    QApplication app(argc, argv);
    bench::QuietServices quiet;
    for (Book& book : books) {
        const auto resident = [&book] { book.residentMb.push_back(residentKb() / 1024); };
        resident();
        AppState state;
        FrmMain main(state, quiet.services);
        main.load(book.path);
        main.show();
        SearchController& search = connectAll(main, state, quiet.services).search();
        // The folds the first page starts are done before anything is timed.
        pumpUntil([] { return false; }, 300);
        resident();
        main.data().recordset().findNext(Criterion::like(Field::Body, u"*zarathustra*"_qs));
        resident();
        for (int i = 0; i < runs; ++i) {
            // In turn: typing with the window closed, opening it, typing with it open.
            if (FrmAllMatches* open = main.findChild<FrmAllMatches*>()) {
                open->close();
                pumpUntil([] { return false; }, 20);
            }
            book.closed.push_back(typeInto(main, u"the lord"_qs, 120));
            book.openings.push_back(openAllMatches(main, search));
            if (i == 0)
                resident();
            book.open.push_back(typeInto(main, u"the lord"_qs, 120));
            if (i == 0)
                resident();
        }
        if (FrmAllMatches* open = main.findChild<FrmAllMatches*>()) {
            open->close();
            pumpUntil([] { return false; }, 50);
        }
        resident();
    }

    std::printf("All Matches for \"the\", offscreen, median of %d runs in turn (ms):\n", runs);
    for (const Book& b : books) {
        const auto of = [&b](auto field) {
            std::vector<double> v;
            for (const Opening& o : b.openings)
                v.push_back(field(o));
            return median(v);
        };
        std::printf("  %-9s %7ld hits: opening holds the window %.2f ms; first lines %.1f ms; "
                    "whole list %.1f ms; longest stop meanwhile %.1f ms; the list holds %.1f MB "
                    "(resident +%.1f MB)\n",
            b.name, b.openings.front().hits, of([](const Opening& o) { return o.call; }),
            of([](const Opening& o) { return o.firstLines; }),
            of([](const Opening& o) { return o.whole; }),
            of([](const Opening& o) { return o.longestTurn; }),
            of([](const Opening& o) { return o.listMb; }),
            of([](const Opening& o) { return double(o.listKb) / 1024; }));
        const auto typing = [](const std::vector<Typing>& t, auto field) {
            std::vector<double> v;
            for (const Typing& each : t)
                v.push_back(field(each));
            return median(v);
        };
        const auto key = [](const Typing& t) { return t.longestKey; };
        const auto turn = [](const Typing& t) { return t.longestTurn; };
        std::printf("  %-9s typing \"the lord\": longest key %.2f ms, longest stop %.1f ms with "
                    "the window open; %.2f ms and %.1f ms with it closed\n",
            b.name, typing(b.open, key), typing(b.open, turn), typing(b.closed, key),
            typing(b.closed, turn));
        const std::vector<long>& mb = b.residentMb;
        if (mb.size() == 6)
            std::printf(
                "  %-9s resident: %ld MB before the book, %ld MB with its first page up, %ld "
                "after the first find, %ld after the first list, %ld after typing with it "
                "open, %ld once it is closed\n",
                b.name, mb[0], mb[1], mb[2], mb[3], mb[4], mb[5]);
    }
    return 0;
}
