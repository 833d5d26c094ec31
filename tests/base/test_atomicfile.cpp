#include "base/atomicfile.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kOld = "the old file, which must survive\r\n";
const QByteArray kNew = QByteArray("new content ").repeated(5000);

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

mode_t modeOf(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

enum class Step { MakeTemp, FirstWrite, LaterWrite, Fsync, Close, Rename };

} // namespace

Q_DECLARE_METATYPE(Step)

class TestAtomicFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each step that can fail leaves the old file (or no file) and no temporary file behind,
    // and names the system's reason.
    void failureAtAnyStepKeepsTheOldFile_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("temporary file") << Step::MakeTemp << EACCES;
        QTest::newRow("first write") << Step::FirstWrite << ENOSPC;
        QTest::newRow("write after some bytes went") << Step::LaterWrite << ENOSPC;
        QTest::newRow("quota at a later write") << Step::LaterWrite << EDQUOT;
        QTest::newRow("flush to disk") << Step::Fsync << EIO;
        QTest::newRow("close") << Step::Close << EIO;
        QTest::newRow("rename") << Step::Rename << EXDEV;
    }
    void failureAtAnyStepKeepsTheOldFile()
    {
        QFETCH(Step, step);
        QFETCH(int, error);
        for (const bool oldFile : { true, false }) {
            QTemporaryDir dir;
            const QString path = dir.filePath(u"out.txt"_s);
            if (oldFile)
                writeFile(path, kOld);

            int writes = 0;
            FileCalls calls;
            auto failWith = [error] {
                errno = error;
                return -1;
            };
            if (step == Step::MakeTemp)
                calls.makeTemp = [failWith](char*) { return failWith(); };
            if (step == Step::FirstWrite || step == Step::LaterWrite) {
                calls.write = [&writes, step, failWith](int fd, const void* data, size_t size) {
                    if (++writes == 1 && step == Step::LaterWrite)
                        return ::write(fd, data, size / 2);
                    return ssize_t(failWith());
                };
            }
            if (step == Step::Fsync)
                calls.fsync = [failWith](int) { return failWith(); };
            if (step == Step::Close)
                calls.close = [failWith](int fd) {
                    ::close(fd);
                    return failWith();
                };
            if (step == Step::Rename)
                calls.rename = [failWith](const char*, const char*) { return failWith(); };
            ScopedFileCalls scoped(calls);

            QCOMPARE(writeFileWhole(path, kNew), reason(error));
            if (oldFile) {
                QCOMPARE(readAll(path), kOld);
                QCOMPARE(entries(dir.path()), QStringList { u"out.txt"_s });
            } else {
                QCOMPARE(entries(dir.path()), QStringList());
            }
        }
    }

    void shortAndInterruptedWritesStillWriteEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.txt"_s);
        int calls = 0;
        FileCalls slow;
        slow.write = [&calls](int fd, const void* data, size_t size) -> ssize_t {
            if (++calls % 3 == 0) {
                errno = EINTR;
                return -1;
            }
            return ::write(fd, data, std::min<size_t>(size, 777));
        };
        ScopedFileCalls scoped(slow);
        QCOMPARE(writeFileWhole(path, kNew), QString());
        QCOMPARE(readAll(path), kNew);
        QVERIFY(calls > 3);
    }

    void replacesAndKeepsPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.txt"_s);
        QCOMPARE(writeFileWhole(path, kOld), QString());
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(modeOf(path), mode_t(0666 & ~mask));

        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        QCOMPARE(writeFileWhole(path, kNew), QString());
        QCOMPARE(readAll(path), kNew);
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(writeFileWhole(path, QByteArray()), QString());
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(entries(dir.path()), QStringList { u"out.txt"_s });
    }

    void aLinkKeepsPointingAtTheFileItNames()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"real"_s));
        const QString target = dir.filePath(u"real/file.txt"_s);
        writeFile(target, kOld);
        const QString link = dir.filePath(u"link.txt"_s);
        QVERIFY(QFile::link(target, link));
        QCOMPARE(writeFileWhole(link, kNew), QString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), kNew);
        QCOMPARE(entries(dir.filePath(u"real"_s)), QStringList { u"file.txt"_s });
    }

    void whatIsNotAFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"folder.txt"_s);
        QVERIFY(QDir(dir.path()).mkdir(u"folder.txt"_s));
        QCOMPARE(writeFileWhole(folder, kNew), reason(EISDIR));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(writeFileWhole(dir.filePath(u"missing/out.txt"_s), kNew), reason(ENOENT));
        QCOMPARE(entries(dir.path()), QStringList { u"folder.txt"_s });
    }

    void foldersAreMadeOrTheReasonGiven()
    {
        QTemporaryDir dir;
        QCOMPARE(makeFolders(dir.filePath(u"a/b/c"_s)), QString());
        QVERIFY(QFileInfo(dir.filePath(u"a/b/c"_s)).isDir());
        QCOMPARE(makeFolders(dir.filePath(u"a/b/c"_s)), QString());
        writeFile(dir.filePath(u"plain"_s), "x");
        QCOMPARE(makeFolders(dir.filePath(u"plain/sub"_s)), reason(ENOTDIR));
        QCOMPARE(makeFolders(dir.filePath(u"plain"_s)), reason(ENOTDIR));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
