// --help and --version of both programs: answered without a display, and nothing else opens.
#include "platform/version.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(TESSALY_BUILD_DIR "/tessaly");
const QString kTool = QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book");
const QString kUsage = QStringLiteral("usage: tessaly [-h | --help | --version]");

// No display at all: a program that made a window (or a QApplication) here would fail.
QProcessEnvironment noDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    return env;
}

struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

Answer run(const QString& program, const QStringList& args, const QString& outFile = QString())
{
    QProcess p;
    p.setProcessEnvironment(noDisplay());
    if (!outFile.isEmpty())
        p.setStandardOutputFile(outFile);
    p.start(program, args);
    Answer a;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        a.err = u"(did not finish)"_s;
        return a;
    }
    a.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    a.out = QString::fromUtf8(p.readAllStandardOutput());
    a.err = QString::fromUtf8(p.readAllStandardError());
    return a;
}

} // namespace

class TestCommandLine final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(kProgram).isExecutable() && QFileInfo(kTool).isExecutable(),
            "build the tessaly and tessaly-book targets first");
    }

    void answersWithoutADisplay_data()
    {
        const QString version = QString::fromLatin1(tessaly::kVersion);
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("version") << kProgram << QStringList { u"--version"_s }
                                 << u"tessaly "_s + version;
        QTest::newRow("help") << kProgram << QStringList { u"--help"_s } << kUsage;
        QTest::newRow("short help") << kProgram << QStringList { u"-h"_s } << kUsage;
        QTest::newRow("after Qt's own options")
            << kProgram << QStringList { u"-platform"_s, u"xcb"_s, u"--version"_s }
            << u"tessaly "_s + version;
        QTest::newRow("first of the two wins")
            << kProgram << QStringList { u"--help"_s, u"--version"_s } << kUsage;
        QTest::newRow("tessaly-book version")
            << kTool << QStringList { u"--version"_s } << u"tessaly-book "_s + version;
    }

    void answersWithoutADisplay()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, firstLine);
        const Answer a = run(program, args);
        QVERIFY2(a.exitCode == 0, qPrintable(a.err));
        QCOMPARE(a.out.section(u'\n', 0, 0), firstLine);
        QVERIFY(a.out.endsWith(u'\n'));
        QCOMPARE(a.err, QString());
    }

    void anAnswerThatCannotBeWrittenFails()
    {
        if (!QFileInfo::exists(u"/dev/full"_s))
            QSKIP("no /dev/full here");
        for (const char* option : { "--version", "--help", "-h" })
            QCOMPARE(run(kProgram, { QString::fromLatin1(option) }, u"/dev/full"_s).exitCode, 1);
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
