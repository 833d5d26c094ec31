// The reading window on the KJV with 10,000 colour highlights beside the same book without any,
// in one process, interleaved: opening, a page turn, a find that lands (through the find bar),
// and typing into the find box and the note pane.
#include "app/dispatch.h"
#include "formats/sqlitedb.h"
#include "kjvbook.h"
#include "model/bookstudy.h"
#include "model/datacontrol.h"
#include "notestore/studystore.h"
#include "platform/services.h"
#include "quietservices.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessaly;

namespace {

constexpr int kHighlights = 10000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One highlight every third verse, its first three words, the colours in turn; written in one
// transaction in the layout the program keeps (the first through the program, which makes it).
void addHighlights(const QString& path)
{
    StudyStore store({ path, {} });
    Highlight first;
    first.spans.push_back({ 1, 0, 2, QStringLiteral("In") });
    store.add(first);
    sql::Database db(path, sql::Database::Mode::ReadWrite);
    db.exec("BEGIN");
    auto verses = db.prepare("SELECT ID, body FROM tblMain ORDER BY ID");
    auto row = db.prepare("INSERT INTO tblHighlights VALUES ('', ?1, ?2, '', "
                          "'2027-01-04T12:00:00.000Z', '2027-01-04T12:00:00.000Z', 1)");
    auto span = db.prepare("INSERT INTO tblHighlightSpans VALUES ('', ?1, 0, ?2, 0, ?3, ?4)");
    int made = 1;
    for (qint64 n = 0; verses.step() && made < kHighlights; ++n) {
        if (n % 3 != 1)
            continue;
        const QString body = verses.text(1);
        const QString quote = body.section(QLatin1Char(' '), 0, 2);
        const QString id = QStringLiteral("bench-%1").arg(made);
        row.bind(1, id).bind(2, qint64(made % 6)).run();
        row.reset();
        span.bind(1, id).bind(2, verses.integer(0)).bind(3, qint64(quote.size())).bind(4, quote);
        span.run();
        span.reset();
        ++made;
    }
    db.exec("COMMIT");
}

void typeInto(QWidget& box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&box, &press);
        QCoreApplication::sendEvent(&box, &release);
    }
}

struct Figures {
    std::vector<double> open, study, pageTurn, find, typingFind, typingNote;
    std::size_t shown = 0;
};

void run(const QString& path, Services& services, Figures& f)
{
    AppState state;
    QElapsedTimer t;
    t.start();
    FrmMain main(state, services);
    main.load(path);
    main.show();
    QCoreApplication::processEvents();
    f.open.push_back(double(t.nsecsElapsed()) / 1e6);
    connectAll(main, state, services);
    f.shown = main.study().data().highlights.size();

    t.restart();
    main.study().reload();
    f.study.push_back(double(t.nsecsElapsed()) / 1e6);

    constexpr int turns = 40;
    t.restart();
    for (int i = 0; i < turns; ++i) {
        main.data().recordset().moveNext();
        QCoreApplication::processEvents();
    }
    f.pageTurn.push_back(double(t.nsecsElapsed()) / 1e6 / turns);

    // Next in the find frame, from page to page: each lands, composes and marks the page.
    auto* box = main.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    auto* next = main.findChild<QAbstractButton*>(QStringLiteral("cmdFind_0"));
    box->setText(QStringLiteral("wisdom"));
    constexpr int finds = 40;
    t.restart();
    for (int i = 0; i < finds; ++i) {
        next->click();
        QCoreApplication::processEvents();
    }
    f.find.push_back(double(t.nsecsElapsed()) / 1e6 / finds);

    const QString words = QStringLiteral("the fear of the lord is the beginning of knowledge");
    box->clear();
    box->setFocus();
    t.restart();
    typeInto(*box, words);
    QCoreApplication::processEvents();
    f.typingFind.push_back(double(t.nsecsElapsed()) / 1e6 / double(words.size()));

    TextBox& note = main.notePane();
    note.setFocus();
    t.restart();
    typeInto(note, words);
    QCoreApplication::processEvents();
    f.typingNote.push_back(double(t.nsecsElapsed()) / 1e6 / double(words.size()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // The note store and settings of a home of its own: the reader's are never touched.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    bench::KjvBook kjv("bench_highlights", QStringLiteral("and the of lord unto shall"), true);
    const QString plain = kjv.path;
    const QString marked = kjv.dir.filePath(QStringLiteral("kjv-highlighted.mdb"));
    QFile::copy(plain, marked);
    addHighlights(marked);

    QApplication app(argc, argv);
    bench::QuietServices quiet;
    Services& services = quiet.services;

    Figures without, with;
    for (int r = 0; r < runs; ++r) {
        run(plain, services, without);
        run(marked, services, with);
    }
    std::printf(
        "KJV, %zu highlights against none, medians of %d interleaved runs:\n", with.shown, runs);
    const auto line
        = [](const char* what, const std::vector<double>& a, const std::vector<double>& b) {
              const double ma = median(a);
              const double mb = median(b);
              std::printf("  %-36s %8.3f ms  without %8.3f ms  (%.2fx)\n", what, mb, ma,
                  ma > 0 ? mb / ma : 0);
          };
    line("first page, whole window", without.open, with.open);
    line("highlights read and placed again", without.study, with.study);
    line("page turn", without.pageTurn, with.pageTurn);
    line("find Next, landing on a new page", without.find, with.find);
    line("a key typed in the find box", without.typingFind, with.typingFind);
    line("a key typed in the note pane", without.typingNote, with.typingNote);
    return 0;
}
