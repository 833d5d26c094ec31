// The built program, launched as a reader would (headless), stopped by a signal.
#include "support/fixturebook.h"
#include "support/settingskeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(TESSALY_BUILD_DIR "/tessaly");
const QString kSampleBook = QStringLiteral(TESSALY_BUILD_DIR "/orvane.mdb");

// Starts program as a reader would, headless: home is its HOME with the settings and data
// folders, home/cwd its current folder, and home/ready gets the caption (or the message) once
// it is shown.
bool startReader(QProcess& p, const QString& program, const QDir& home,
    const QStringList& args = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"TESSALY_READY_FILE"_s, home.filePath(u"ready"_s));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.filePath(u"cwd"_s));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    return p.waitForStarted();
}

} // namespace

class TestSmoke : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo(kProgram).isExecutable())
            QFAIL("the tessaly program is not built; build the tessaly target first");
    }

    void launchShowFirstPageStopBySignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void launchShowFirstPageStopBySignal()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QDir h(home.path());
        QVERIFY(h.mkpath(u"cwd"_s));

        // The sample book beside the program when the build made one, else a book like it in
        // the reader's own data folder (the first place looked in).
        FixtureBook fixture;
        const bool sample = QFileInfo::exists(kSampleBook);
        if (!sample) {
            QVERIFY(h.mkpath(u".local/share/orvane"_s));
            QVERIFY(QFile::copy(fixture.writeSampleLike(), h.filePath(u".local/share/orvane/orvane.mdb"_s)));
        }

        const QString ready = h.filePath(u"ready"_s);
        QProcess program;
        QVERIFY2(startReader(program, kProgram, h), qPrintable(program.errorString()));

        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ready) || program.state() == QProcess::NotRunning,
            60000);
        QCOMPARE(program.state(), QProcess::Running);
        QFile readyFile(ready);
        QVERIFY(readyFile.open(QIODevice::ReadOnly));
        const QString caption = QString::fromUtf8(readyFile.readAll());
        QVERIFY2(caption.startsWith(u"Tessaly - Section: Tessaly  p"_s), qPrintable(caption));
        if (sample)
            QCOMPARE(caption, u"Tessaly - Section: Tessaly  p.1"_s);

        ::kill(static_cast<pid_t>(program.processId()), signalNumber);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QString ini = h.filePath(u".config/orvane/orvane.ini"_s);
        QVERIFY2(QFileInfo::exists(ini), qPrintable(ini));
        QSettings stored(ini, QSettings::IniFormat);
        stored.beginGroup(u"Settings"_s);
        QStringList written = stored.childKeys();
        for (QString& k : written)
            k = k.toLower();
        for (const QString& key : everySettingsKey())
            QVERIFY2(written.contains(key.toLower()), qPrintable(key));
        QCOMPARE(stored.value(u"NoteHeight"_s).toString(), u"700"_s);
    }

    void missingBookMessageEndsOnASignalToo()
    {
        // A copy of the program in a folder of its own has no book beside it.
        QTemporaryDir home;
        const QDir h(home.path());
        QVERIFY(h.mkpath(u"bin"_s) && h.mkpath(u"cwd"_s));
        const QString program = h.filePath(u"bin/tessaly"_s);
        QVERIFY(QFile::copy(kProgram, program));

        const QString ready = h.filePath(u"ready"_s);
        QProcess p;
        QVERIFY2(startReader(p, program, h), qPrintable(p.errorString()));

        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ready) || p.state() == QProcess::NotRunning, 60000);
        QFile readyFile(ready);
        QVERIFY(readyFile.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(readyFile.readAll()).startsWith(u"message: Unable to find: orvane.mdb"_s));
        QCOMPARE(p.state(), QProcess::Running); // the message waits for the reader

        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(!QFileInfo::exists(h.filePath(u".config/orvane/orvane.ini"_s)));
    }

    void installedLayoutFindsItsBookAndIgnoresUnknownArguments()
    {
        // prefix/bin/tessaly and prefix/share/orvane/orvane.mdb, as an install to any prefix
        // lays them out; an argument it does not know leaves the window to open as always.
        QTemporaryDir home;
        const QDir h(home.path());
        QVERIFY(h.mkpath(u"prefix/bin"_s) && h.mkpath(u"prefix/share/orvane"_s) && h.mkpath(u"cwd"_s));
        const QString program = h.filePath(u"prefix/bin/tessaly"_s);
        QVERIFY(QFile::copy(kProgram, program));
        FixtureBook fixture;
        QVERIFY(QFile::copy(fixture.writeSampleLike(), h.filePath(u"prefix/share/orvane/orvane.mdb"_s)));

        const QString ready = h.filePath(u"ready"_s);
        QProcess p;
        QVERIFY2(startReader(p, program, h, { u"--no-such-option"_s, u"book.mdb"_s }),
            qPrintable(p.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ready) || p.state() == QProcess::NotRunning, 60000);
        QFile readyFile(ready);
        QVERIFY(readyFile.open(QIODevice::ReadOnly));
        const QString caption = QString::fromUtf8(readyFile.readAll());
        QVERIFY2(caption.startsWith(u"Tessaly - Section: Tessaly  p"_s), qPrintable(caption));

        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_MAIN(TestSmoke)
#include "test_smoke.moc"
