// Start-up and memory at any book size, against a bare Qt window with one text box measured in
// the same run: time from launch until the first page is up and the peak memory of the whole
// process (the program on the KJV as SQLite and on a book ten times its size, built here), then,
// inside one process, what the reader does next: a failed find, a page turn, the feast wizard.
#include "app/dispatch.h"
#include "book/criterion.h"
#include "book/sqlitebookwriter.h"
#include "feast/frmfeast.h"
#include "kjvbook.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "reading/findtext.h"
#include "state/appstate.h"
#include "view/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tessaly;

namespace {

struct Launch {
    double seconds = 0;
    long peakKb = 0;
};

// Starts program in folder with a private home; waits for the ready file, then ends it.
Launch launch(const QString& program, const QString& folder)
{
    const QString home = folder + QStringLiteral("/home");
    QDir().mkpath(home);
    const QString ready = folder + QStringLiteral("/ready");
    QFile::remove(ready);
    const QByteArray programBytes = QFile::encodeName(program);
    const QByteArray folderBytes = QFile::encodeName(folder);
    const QByteArray env[] = { "HOME=" + QFile::encodeName(home),
        "XDG_CONFIG_HOME=" + QFile::encodeName(home + QStringLiteral("/.config")),
        "XDG_DATA_HOME=" + QFile::encodeName(home + QStringLiteral("/.local/share")),
        "XDG_RUNTIME_DIR=" + QFile::encodeName(home), "QT_QPA_PLATFORM=offscreen",
        "TESSALY_READY_FILE=" + QFile::encodeName(ready), "PATH=/usr/bin:/bin" };
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folderBytes.constData()) != 0)
            _exit(127);
        std::vector<char*> envp;
        for (const QByteArray& e : env)
            envp.push_back(const_cast<char*>(e.constData()));
        envp.push_back(nullptr);
        char* argv[] = { const_cast<char*>(programBytes.constData()), nullptr };
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    const QByteArray readyBytes = QFile::encodeName(ready);
    Launch result;
    struct stat st { };
    for (int i = 0; i < 200000; ++i) {
        if (stat(readyBytes.constData(), &st) == 0 && st.st_size > 0)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    result.seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The peak of the program's own image: a child's ru_maxrss also counts this process's
    // size at the fork, before the exec.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                result.peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    kill(pid, SIGTERM);
    int exitStatus = 0;
    waitpid(pid, &exitStatus, 0);
    return result;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The KJV repeated `times` over, sections and pages numbered on.
QString writeBook(const QString& folder, const bench::KjvBook& kjv, int times)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/orvane.mdb");
    if (times == 1) {
        QFile::remove(path);
        QFile::copy(kjv.path, path);
        return path;
    }
    DataControl source;
    source.setDatabaseName(kjv.path);
    source.refresh();
    const Recordset& rs = source.recordset();
    const qint64 lastPage = rs.rowAt(rs.recordCount() - 1).page;
    SqliteBookContent book;
    for (int t = 0; t < times; ++t) {
        for (qint64 at = 0; at < rs.recordCount(); ++at) {
            const SectionRecord& r = rs.rowAt(at);
            book.rows.push_back({ qint64(book.rows.size()) + 1, r.page + t * lastPage, r.roman,
                r.body, std::nullopt });
        }
    }
    writeSqliteBook(path, book);
    return path;
}

struct InProcess {
    double firstPage = 0, failedFind = 0, pageTurn = 0, feastOpen = 0;
    long bookKb = 0, feastKb = 0;
};

InProcess inProcess(const QString& path, Services& services)
{
    InProcess r;
    AppState state;
    const long before = residentKb();
    QElapsedTimer t;
    t.start();
    FrmMain main(state, services);
    main.load(path);
    main.show();
    QCoreApplication::processEvents();
    r.firstPage = double(t.nsecsElapsed()) / 1e9;
    r.bookKb = residentKb() - before;
    connectAll(main, state, services);

    const Criterion nowhere = findCriterion(
        QStringLiteral("zarathustra"), false, matchModeFor(state.currentSettings.matchExactly));
    t.restart();
    main.data().recordset().findNext(nowhere);
    r.failedFind = double(t.nsecsElapsed()) / 1e9;

    t.restart();
    main.data().recordset().moveNext();
    QCoreApplication::processEvents();
    r.pageTurn = double(t.nsecsElapsed()) / 1e9;

    const long beforeFeast = residentKb();
    t.restart();
    {
        FrmFeast feast(main.data(), state, services);
        feast.show();
        QCoreApplication::processEvents();
        r.feastOpen = double(t.nsecsElapsed()) / 1e9;
        r.feastKb = residentKb() - beforeFeast;
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    // TESSALY_BENCH_KEEP names a folder to build the books in and leave them, for profiling.
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("TESSALY_BENCH_KEEP");
    if (!keep.isEmpty())
        QDir().mkpath(keep);
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    bench::KjvBook kjv(
        "bench_startup", QStringLiteral("and the of to that in he shall unto for"), true);
    const QString one = dir.filePath(QStringLiteral("kjv"));
    const QString ten = dir.filePath(QStringLiteral("kjv10"));
    writeBook(one, kjv, 1);
    writeBook(ten, kjv, 10);
    const QString bareFolder = dir.filePath(QStringLiteral("bare"));
    QDir().mkpath(bareFolder);

    std::vector<double> bare, first1, first10;
    long bareKb = 0, kb1 = 0, kb10 = 0;
    for (int i = 0; i < runs; ++i) {
        const Launch b = launch(QStringLiteral(BARE_WINDOW), bareFolder);
        const Launch a = launch(QStringLiteral(TESSALY_PROGRAM), one);
        const Launch c = launch(QStringLiteral(TESSALY_PROGRAM), ten);
        bare.push_back(b.seconds);
        first1.push_back(a.seconds);
        first10.push_back(c.seconds);
        bareKb = std::max(bareKb, b.peakKb);
        kb1 = std::max(kb1, a.peakKb);
        kb10 = std::max(kb10, c.peakKb);
    }
    const double bareMs = median(bare) * 1000;
    std::printf("start-up to the first page, whole process, median of %d interleaved runs "
                "(offscreen, private home):\n",
        runs);
    std::printf("  bare Qt window (one text box)   %7.1f ms   peak %6.1f MB\n", bareMs,
        double(bareKb) / 1024);
    std::printf("  KJV as SQLite (%6.1f MB text)  %7.1f ms   peak %6.1f MB   %.2fx the bare "
                "window, %+.1f MB above it\n",
        double(kjv.bodyBytes) / 1e6, median(first1) * 1000, double(kb1) / 1024,
        median(first1) * 1000 / bareMs, double(kb1 - bareKb) / 1024);
    std::printf("  10x KJV (%6.1f MB text)        %7.1f ms   peak %6.1f MB   %.2fx the bare "
                "window, %.2fx the KJV's time, %.2fx its memory above the bare window\n",
        double(kjv.bodyBytes) * 10 / 1e6, median(first10) * 1000, double(kb10) / 1024,
        median(first10) * 1000 / bareMs, median(first10) / median(first1),
        double(kb10 - bareKb) / double(std::max(1L, kb1 - bareKb)));

    QApplication app(argc, argv);
    struct Quiet final : Dialogs {
        MessageAnswer message(const QString&, const QString&, MessageIcon, MessageButtons) override
        {
            return MessageAnswer::Ok;
        }
        std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override
        {
            return std::nullopt;
        }
        std::optional<PrintSetup> printDialog(int) override { return std::nullopt; }
        QColor chooseColor(const QColor& c) override { return c; }
        std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
        void beep() override { }
    } dialogs;
    struct NoClipboard final : Clipboard {
        void setText(const QString&) override { }
        QString text() const override { return QString(); }
    } clipboard;
    struct NoPrinter final : Printer {
        QString printPages(const PrintSetup&, int, const std::function<QWidget&(int)>&) override
        {
            return QString();
        }
    } printer;
    struct NoSettings final : SettingsStore {
        QString read(
            const QString&, const QString&, const QString&, const QString& d) const override
        {
            return d;
        }
        void write(const QString&, const QString&, const QString&, const QString&) override { }
        bool sync() override { return true; }
        QString lastSyncError() const override { return QString(); }
    } settings;
    Services services { dialogs, clipboard, printer, settings };
    for (const auto& [name, folder] : { std::pair { "KJV", one }, std::pair { "10x KJV", ten } }) {
        const InProcess r = inProcess(folder + QStringLiteral("/orvane.mdb"), services);
        std::printf("in one process, %s: first page %.1f ms (book +%.1f MB), failed find %.2f ms, "
                    "page turn %.2f ms, feast wizard opens in %.2f ms (+%.1f MB; shares the "
                    "loaded rows)\n",
            name, r.firstPage * 1000, double(r.bookKb) / 1024, r.failedFind * 1000,
            r.pageTurn * 1000, r.feastOpen * 1000, double(r.feastKb) / 1024);
    }
    return 0;
}
