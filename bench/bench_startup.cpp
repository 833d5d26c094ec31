// Start-up and memory at any book size, against a bare Qt window with one text box measured in
// the same run: time from launch until the first page is up and the peak memory of the whole
// process (the program on the KJV as SQLite and on a book ten times its size, built here), then,
// inside one process, what the reader does next: a failed find, a page turn, the feast wizard.
#include "app/dispatch.h"
#include "feast/frmfeast.h"
#include "formats/sqlitebookwriter.h"
#include "kjvbook.h"
#include "match/criterion.h"
#include "model/datacontrol.h"
#include "quietservices.h"
#include "reading/findtext.h"
#include "repeatedbook.h"
#include "settings/appstate.h"
#include "view/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tessaly;
using namespace Qt::StringLiterals;

namespace {

struct Launch {
    double seconds = 0;
    long peakKb = 0;
};

// Starts command in folder with exactly env; its output goes nowhere when quiet. posix_spawn, not
// fork: a fork copies this process's page tables first, time that both the program and its
// reference would be charged with.
pid_t spawnIn(const QString& folder, const std::vector<QByteArray>& command,
    const std::vector<QByteArray>& env, bool quiet)
{
    const QByteArray folderBytes = QFile::encodeName(folder);
    const auto pointers = [](const std::vector<QByteArray>& strings) {
        std::vector<char*> all;
        for (const QByteArray& s : strings)
            all.push_back(const_cast<char*>(s.constData()));
        all.push_back(nullptr);
        return all;
    };
    std::vector<char*> argv = pointers(command);
    std::vector<char*> envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folderBytes.constData());
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        qFatal("bench_startup: %s cannot be started: %s", argv[0], std::strerror(error));
    return pid;
}

// Starts program in folder with a private home; waits for the ready file, then ends it. The
// peak is read a moment later, so that what the program does once the page is up (folding the
// text in the background) is counted too.
// An X server with a window manager, of the bench's own (Xvfb and openbox), so that every run
// measures under xcb as a reader starts the program as well as offscreen.
struct OwnDisplay {
    QProcess server;
    QProcess manager;
    QByteArray name;

    OwnDisplay()
    {
        server.start(QStringLiteral("Xvfb"),
            { u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s, u"-nolisten"_s,
                u"tcp"_s });
        QByteArray number;
        while (server.waitForReadyRead(10000)) {
            number += server.readAllStandardOutput();
            if (number.contains('\n'))
                break;
        }
        if (number.trimmed().isEmpty())
            return;
        name = ':' + number.trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DISPLAY"_s, QString::fromLatin1(name));
        manager.setProcessEnvironment(env);
        manager.start(QStringLiteral("openbox"), {});
        // The manager takes the screen within a moment; the first runs would otherwise map
        // their windows before it does.
        if (!manager.waitForStarted(10000))
            name.clear();
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ~OwnDisplay()
    {
        manager.terminate();
        manager.waitForFinished(3000);
        server.terminate();
        server.waitForFinished(3000);
    }
};

// The X display to start the programs on beside offscreen: TESSALY_BENCH_DISPLAY (with a window
// manager running there), else one of the bench's own; none when it is "none" or cannot be had.
QByteArray benchDisplay()
{
    static const QByteArray asked = qgetenv("TESSALY_BENCH_DISPLAY");
    if (asked == "none")
        return {};
    if (!asked.isEmpty())
        return asked;
    static OwnDisplay own;
    return own.name;
}

// display empty: offscreen.
Launch launch(const QString& program, const QString& folder, const QByteArray& display)
{
    const QString home = folder + QStringLiteral("/home");
    QDir().mkpath(home);
    // The runtime folder too: Qt wants it private.
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ready = folder + QStringLiteral("/ready");
    QFile::remove(ready);
    std::vector<QByteArray> env = { "HOME=" + QFile::encodeName(home),
        "XDG_CONFIG_HOME=" + QFile::encodeName(home + QStringLiteral("/.config")),
        "XDG_DATA_HOME=" + QFile::encodeName(home + QStringLiteral("/.local/share")),
        "XDG_RUNTIME_DIR=" + QFile::encodeName(home),
        display.isEmpty() ? QByteArray("QT_QPA_PLATFORM=offscreen") : "QT_QPA_PLATFORM=xcb",
        "TESSALY_READY_FILE=" + QFile::encodeName(ready), "PATH=/usr/bin:/bin",
        // A bus where nothing listens: a session bus would be started, and timed, at every run.
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + QFile::encodeName(home + u"/no-bus"_s) };
    if (!display.isEmpty())
        env.push_back("DISPLAY=" + display);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawnIn(folder, { QFile::encodeName(program) }, env, false);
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
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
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

// Wall time of a whole command run to its end, its output thrown away.
double runToEnd(const std::vector<QByteArray>& command, const QString& folder)
{
    const std::vector<QByteArray> env
        = { "HOME=" + QFile::encodeName(folder + QStringLiteral("/home")), "PATH=/usr/bin:/bin" };
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawnIn(folder, command, env, true);
    int exitStatus = 0;
    waitpid(pid, &exitStatus, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

struct InProcess {
    double firstPage = 0, firstFind = 0, failedFind = 0, pageTurn = 0, feastOpen = 0;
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
    // The first find right after the page is up waits for what the background fold has left.
    t.restart();
    main.data().recordset().findNext(nowhere);
    r.firstFind = double(t.nsecsElapsed()) / 1e9;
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
    bench::writeRepeatedBook(one, kjv, 1);
    bench::writeRepeatedBook(ten, kjv, 10);
    // The program on a book of 200 short sections: what its own window costs above the bare
    // one, so that what a large book itself costs shows apart.
    const QString small = dir.filePath(QStringLiteral("small"));
    {
        QDir().mkpath(small);
        SqliteBookContent book;
        for (int i = 1; i <= 200; ++i)
            book.rows.push_back(
                { i, (i + 2) / 3, i == 1 ? std::optional<QString>(u"I"_s) : std::nullopt,
                    u"Section %1 body."_s.arg(i), std::nullopt });
        writeSqliteBook(small + u"/orvane.mdb"_s, book);
    }
    // The same book as a Jet file, when the test files are there.
    const QString jet = dir.filePath(QStringLiteral("jet"));
    const QString jetSource = QStringLiteral(TESSALY_JET_FIXTURES "/kjv-book.mdb");
    const bool haveJet = QFileInfo::exists(jetSource);
    if (haveJet) {
        QDir().mkpath(jet);
        QFile::remove(jet + u"/orvane.mdb"_s);
        QFile::copy(jetSource, jet + u"/orvane.mdb"_s);
    }
    const QString bareFolder = dir.filePath(QStringLiteral("bare"));
    QDir().mkpath(bareFolder);

    // Offscreen, then under X (when there is a display) in turn with it, run by run.
    std::vector<QByteArray> displays { QByteArray() };
    if (!benchDisplay().isEmpty())
        displays.push_back(benchDisplay());
    struct Line {
        std::string name;
        QString folder;
        QString program;
        std::vector<double> seconds; // offscreen
        long peakKb = 0; // under X when there is a display, else offscreen
        std::vector<double> xSeconds;
    };
    const QString program = QStringLiteral(TESSALY_PROGRAM);
    std::vector<Line> lines
        = { { "bare Qt window (one text box)", bareFolder, QStringLiteral(BARE_WINDOW), {}, 0, {} },
              { "200 short sections", small, program, {}, 0, {} },
              { "KJV as SQLite", one, program, {}, 0, {} },
              { "10x KJV as SQLite", ten, program, {}, 0, {} } };
    if (haveJet)
        lines.push_back({ "KJV as Jet", jet, program, {}, 0, {} });
    // TESSALY_BENCH_BASELINE names another build's program, run on the same books in turn with
    // this one, so that two builds are compared in one run.
    const QString baseline = qEnvironmentVariable("TESSALY_BENCH_BASELINE");
    if (!baseline.isEmpty()) {
        for (std::size_t i = 1, n = lines.size(); i < n; ++i)
            lines.push_back(
                { lines[i].name + " (baseline)", lines[i].folder, baseline, {}, 0, {} });
    }
    for (int i = 0; i < runs; ++i) {
        for (Line& line : lines) {
            for (const QByteArray& display : displays) {
                const Launch l = launch(line.program, line.folder, display);
                (display.isEmpty() ? line.seconds : line.xSeconds).push_back(l.seconds);
                if (display == displays.back())
                    line.peakKb = std::max(line.peakKb, l.peakKb);
            }
        }
    }
    const double bareMs = median(lines[0].seconds) * 1000;
    const double bareXMs = median(lines[0].xSeconds) * 1000;
    const long bareKb = lines[0].peakKb;
    const long smallKb = lines[1].peakKb;
    std::printf("start-up to the first page, whole process, median of %d interleaved runs "
                "(offscreen%s, private home; peak memory %s, 0.4 s after the page is up):\n",
        runs,
        displays.size() > 1 ? QByteArray(" and xcb with openbox on " + displays.back()).constData()
                            : ", no X display",
        displays.size() > 1 ? "under X" : "offscreen");
    for (const Line& line : lines) {
        const double ms = median(line.seconds) * 1000;
        std::printf("  %-41s %7.1f ms (%.2fx the bare window)", line.name.c_str(), ms, ms / bareMs);
        if (!line.xSeconds.empty()) {
            const double xMs = median(line.xSeconds) * 1000;
            std::printf("   X %7.1f ms (%.2fx)", xMs, xMs / bareXMs);
        }
        std::printf("   peak %6.1f MB (%+.1f MB above the bare window)\n",
            double(line.peakKb) / 1024, double(line.peakKb - bareKb) / 1024);
    }
    const double text1 = double(kjv.bodyBytes) / 1024 / 1024;
    const auto bookCost = [&](const Line& line, double text) {
        std::printf("  %s: the book itself %+.1f MB above the 200-section book, %.2fx its %.1f MB "
                    "of text\n",
            line.name.c_str(), double(line.peakKb - smallKb) / 1024,
            double(line.peakKb - smallKb) / 1024 / text, text);
    };
    bookCost(lines[2], text1);
    bookCost(lines[3], text1 * 10);
    std::printf("  10x KJV against the KJV: %.2fx its time, %.2fx its memory above the bare "
                "window\n",
        median(lines[3].seconds) / median(lines[2].seconds),
        double(lines[3].peakKb - bareKb) / double(std::max(1L, lines[2].peakKb - bareKb)));

    // tessaly-book against grep on the same text, one verse a line.
    const QString textFile = dir.filePath(QStringLiteral("kjv.txt"));
    {
        QFile out(textFile);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            DataControl source;
            source.setDatabaseName(kjv.path);
            source.refresh();
            const Recordset& rs = source.recordset();
            for (qint64 at = 0; at < rs.recordCount(); ++at)
                out.write(rs.textAt(at, Field::Body).value_or(QString()).toUtf8() + '\n');
        }
    }
    const QByteArray tool = QByteArrayLiteral(TESSALY_BOOK_TOOL);
    const QByteArray book = QFile::encodeName(one + u"/orvane.mdb"_s);
    struct Command {
        const char* name;
        std::vector<QByteArray> argv;
        std::vector<double> seconds;
    };
    std::vector<Command> commands = {
        { "grep -c -i -F zarathustra (the text)",
            { "/usr/bin/grep", "-c", "-i", "-F", "zarathustra", QFile::encodeName(textFile) }, {} },
        { "tessaly-book find zarathustra", { tool, "find", book, "zarathustra" }, {} },
        { "tessaly-book find zarathustra --exact", { tool, "find", book, "zarathustra", "--exact" },
            {} },
        { "tessaly-book query zarathustra", { tool, "query", book, "zarathustra" }, {} },
    };
    for (int i = 0; i < runs; ++i) {
        for (Command& c : commands)
            c.seconds.push_back(runToEnd(c.argv, one));
    }
    const double grepMs = median(commands[0].seconds) * 1000;
    std::printf(
        "the command-line tool on the KJV, whole process, median of %d interleaved runs:\n", runs);
    for (const Command& c : commands) {
        const double ms = median(c.seconds) * 1000;
        std::printf("  %-40s %7.1f ms (%.1fx grep)\n", c.name, ms, ms / grepMs);
    }

    QApplication app(argc, argv);
    bench::QuietServices quiet;
    Services& services = quiet.services;
    for (const auto& [name, folder] : { std::pair { "KJV", one }, std::pair { "10x KJV", ten } }) {
        const InProcess r = inProcess(folder + QStringLiteral("/orvane.mdb"), services);
        std::printf("in one process, %s: first page %.1f ms (book +%.1f MB), a failed find at "
                    "once %.2f ms and then %.2f ms, page turn %.2f ms, feast wizard opens in "
                    "%.2f ms (+%.1f MB; shares the loaded rows)\n",
            name, r.firstPage * 1000, double(r.bookKb) / 1024, r.firstFind * 1000,
            r.failedFind * 1000, r.pageTurn * 1000, r.feastOpen * 1000, double(r.feastKb) / 1024);
    }
    return 0;
}
