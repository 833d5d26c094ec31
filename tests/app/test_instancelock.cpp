// The lock that keeps one copy of the program per book, its copies played by locks in one process.
#include "app/instancelock.h"
#include "support/stoppedholder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tessaly;
using namespace Qt::StringLiterals;

namespace {

using Outcome = InstanceLock::Outcome;

QStringList entriesOf(const QTemporaryDir& dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A runtime folder of the test's own (where the socket goes), so that what the lock leaves
// there can be listed, and a temporary folder, which it uses only without a runtime folder.
class ScratchTemp final {
public:
    ScratchTemp()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    }
    ~ScratchTemp()
    {
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        qputenv("TMPDIR", m_old);
    }
    Q_DISABLE_COPY_MOVE(ScratchTemp)

    bool isValid() const { return m_dir.isValid() && m_tmp.isValid(); }
    QStringList entries() const { return entriesOf(m_dir); }
    QStringList tmpEntries() const { return entriesOf(m_tmp); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString tmpPath() const { return m_tmp.path(); }

private:
    QByteArray m_old = qgetenv("TMPDIR");
    QByteArray m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir m_dir;
    QTemporaryDir m_tmp;
};

QString bookOfThisTest()
{
    return QDir::home().filePath(QString::fromLatin1(QTest::currentTestFunction()) + u".mdb"_s);
}

// The holder makes its socket on a thread of its own, soon after it takes the lock, in a private
// folder it then moves it out of: what is there once the socket alone is.
QStringList entriesOnceThere(const ScratchTemp& temp)
{
    const auto socketAlone = [&temp] {
        const QStringList entries = temp.entries();
        struct stat st = {};
        return entries.size() == 1
            && ::lstat(QFile::encodeName(temp.path(entries.first())).constData(), &st) == 0
            && S_ISSOCK(st.st_mode);
    };
    QDeadlineTimer deadline(30000);
    while (!socketAlone() && !deadline.hasExpired())
        QTest::qWait(5);
    return temp.entries();
}

// Where a holder of the book listens, found by taking the lock once and letting it go.
QString socketPathOf(const QString& book, const ScratchTemp& temp)
{
    QStringList made;
    {
        InstanceLock probe(book);
        if (probe.acquire() != Outcome::Acquired)
            return {};
        made = entriesOnceThere(temp);
    }
    return made.size() == 1 ? temp.path(made.first()) : QString();
}

bool bindDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

int openFileCount()
{
    return int(QDir(u"/proc/self/fd"_s).entryList(QDir::AllEntries | QDir::System).size());
}

} // namespace

class TestInstanceLock final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        m_temp = std::make_unique<ScratchTemp>();
        QVERIFY(m_temp->isValid());
        m_book = bookOfThisTest();
    }
    void cleanup() { m_temp.reset(); }

    // Later starts before the holder's event loop runs: each is told HeldElsewhere, and the
    // holder comes to the front once for them all.
    void laterLocksAskTheHolderToComeToFront()
    {
        const QString& book = m_book;
        InstanceLock holder(book);
        QCOMPARE(holder.acquire(), Outcome::Acquired);
        QSignalSpy front(&holder, &InstanceLock::frontRequested);
        QCOMPARE(entriesOnceThere(*m_temp).size(), 1);
        const int files = openFileCount();

        for (int i = 0; i < 3; ++i)
            QCOMPARE(InstanceLock(book).acquire(), Outcome::HeldElsewhere);
        QCOMPARE(front.count(), 0);
        QTRY_COMPARE(front.count(), 1);
        QTest::qWait(200);
        QCOMPARE(front.count(), 1);

        QCOMPARE(InstanceLock(book).acquire(), Outcome::HeldElsewhere);
        QTRY_COMPARE(front.count(), 2);
        QCOMPARE(openFileCount(), files); // what it accepted is closed

        // Another book is another lock.
        InstanceLock other(book + u"-other"_s);
        QCOMPARE(other.acquire(), Outcome::Acquired);
    }

    // Whatever a copy that died left at the socket's path, the next holder listens there, on a
    // socket for this user only, and leaves nothing else behind; it removes the socket as it ends.
    void holderListensOverWhatIsLeftAtItsPath_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("nothing") << u"nothing"_s;
        QTest::newRow("plain file") << u"file"_s;
        QTest::newRow("dead socket") << u"socket"_s;
    }
    void holderListensOverWhatIsLeftAtItsPath()
    {
        QFETCH(QString, left);
        const ScratchTemp& temp = *m_temp;
        const QString& book = m_book;
        const QString socketPath = socketPathOf(book, temp);
        QVERIFY(!socketPath.isEmpty());
        QVERIFY(temp.entries().isEmpty());
        if (left == u"file"_s) {
            QFile file(socketPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("left behind") > 0);
        } else if (left == u"socket"_s) {
            QVERIFY(bindDeadSocket(socketPath));
        }

        struct stat leftThere = {};
        ::lstat(QFile::encodeName(socketPath).constData(), &leftThere);

        auto holder = std::make_unique<InstanceLock>(book);
        QCOMPARE(holder->acquire(), Outcome::Acquired);
        struct stat made = {};
        QTRY_VERIFY(::lstat(QFile::encodeName(socketPath).constData(), &made) == 0
            && S_ISSOCK(made.st_mode) && made.st_ino != leftThere.st_ino);
        QTRY_COMPARE(temp.entries(), QStringList { QFileInfo(socketPath).fileName() });
        QCOMPARE(made.st_mode & 07777, mode_t(0600));

        QSignalSpy front(holder.get(), &InstanceLock::frontRequested);
        QCOMPARE(InstanceLock(book).acquire(), Outcome::HeldElsewhere);
        QTRY_COMPARE(front.count(), 1);

        holder.reset();
        QCOMPARE(temp.entries(), QStringList());
    }

    // Without a runtime folder of the session's (none said, or one that is not there) the socket
    // is in the temporary folder.
    void withoutARuntimeFolderTheSocketIsInTheTemporaryFolder_data()
    {
        QTest::addColumn<bool>("unset");
        QTest::newRow("not set") << true;
        QTest::newRow("not there") << false;
    }
    void withoutARuntimeFolderTheSocketIsInTheTemporaryFolder()
    {
        QFETCH(bool, unset);
        if (unset)
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_temp->path(u"gone"_s)));
        auto holder = std::make_unique<InstanceLock>(m_book);
        QCOMPARE(holder->acquire(), Outcome::Acquired);
        QTRY_COMPARE(m_temp->tmpEntries().size(), 1);
        QVERIFY(m_temp->tmpEntries().first().startsWith(u"tessaly-"_s));
        QCOMPARE(m_temp->entries(), QStringList());
        QCOMPARE(InstanceLock(m_book).acquire(), Outcome::HeldElsewhere);
        holder.reset();
        QCOMPARE(m_temp->tmpEntries(), QStringList());
    }

    // A clean end removes the lock file, and what was opened of it before then locks nothing:
    // the next copy takes the book on a file of its own, which a third copy then finds held.
    void holderRemovesItsLockFileAsItEnds()
    {
        auto holder = std::make_unique<InstanceLock>(m_book);
        QCOMPARE(holder->acquire(), Outcome::Acquired);
        const QString lockFile = holder->lockPath();
        QVERIFY(QFileInfo::exists(lockFile));
        // A later start that opened the file just before the holder ended.
        const int early = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(early >= 0);
        holder.reset();
        QVERIFY(!QFileInfo::exists(lockFile));
        QCOMPARE(::flock(early, LOCK_EX | LOCK_NB), 0); // a lock on the removed file only

        InstanceLock next(m_book);
        QCOMPARE(next.acquire(), Outcome::Acquired);
        QVERIFY(QFileInfo::exists(lockFile));
        QCOMPARE(InstanceLock(m_book).acquire(), Outcome::HeldElsewhere);
        ::close(early);
    }

    // A socket file another copy put there after this one lost its own is not this one's to remove.
    void holderRemovesOnlyTheSocketItMade()
    {
        const ScratchTemp& temp = *m_temp;
        const QString& book = m_book;
        const QString socketPath = socketPathOf(book, temp);
        QVERIFY(!socketPath.isEmpty());
        auto holder = std::make_unique<InstanceLock>(book);
        QCOMPARE(holder->acquire(), Outcome::Acquired);
        QTRY_VERIFY(QFileInfo::exists(socketPath));

        QVERIFY(QFile::remove(socketPath));
        QVERIFY(bindDeadSocket(socketPath));
        holder.reset();
        QVERIFY(QFileInfo::exists(socketPath));
    }

    // The path cannot be listened on: the holder says so and goes on, and leaves nothing of its
    // own.
    void holderThatCannotListenSaysSoAndGoesOn()
    {
        const ScratchTemp& temp = *m_temp;
        const QString& book = m_book;
        const QString socketPath = socketPathOf(book, temp);
        QVERIFY(!socketPath.isEmpty());
        QVERIFY(QDir().mkpath(socketPath + u"/inside"_s));

        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"^Tessaly: a later start on this book cannot reach this window: "
                               "\\S+: .+"_s));
        {
            InstanceLock holder(book);
            QCOMPARE(holder.acquire(), Outcome::Acquired);
            // Gone, it has given up on its socket, whether or not the event loop ran meanwhile.
        }
        QCOMPARE(temp.entries(), QStringList { QFileInfo(socketPath).fileName() });
    }

    // The lock is held but nothing listens (its socket was removed): a later start gives up after
    // its five seconds.
    void holderWithoutItsSocketGivesNoAnswer()
    {
        const ScratchTemp& temp = *m_temp;
        const QString& book = m_book;
        InstanceLock holder(book);
        QCOMPARE(holder.acquire(), Outcome::Acquired);
        const QStringList made = entriesOnceThere(temp);
        QCOMPARE(made.size(), 1);
        QVERIFY(QFile::remove(temp.path(made.first())));

        QCOMPARE(InstanceLock(book).acquire(), Outcome::NoAnswer);
    }

    // The lock is the book file's, however it is reached; a copy of the file is another book.
    void oneFileByAnyPathIsOneLock()
    {
        QTemporaryDir dir;
        const QString book = dir.filePath(u"orvane.mdb"_s);
        QFile f(book);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("book") == 4);
        f.close();
        QVERIFY(::link(QFile::encodeName(book).constData(),
                    QFile::encodeName(dir.filePath(u"hard.mdb"_s)).constData())
            == 0);
        QVERIFY(QFile::link(book, dir.filePath(u"soft.mdb"_s)));
        QVERIFY(QFile::copy(book, dir.filePath(u"copy.mdb"_s)));

        InstanceLock holder(book);
        QCOMPARE(holder.acquire(), Outcome::Acquired);
        QSignalSpy front(&holder, &InstanceLock::frontRequested);
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QStringList others = { dir.filePath(u"hard.mdb"_s), dir.filePath(u"soft.mdb"_s),
            u"orvane.mdb"_s, dir.path() + u"/./orvane.mdb"_s };
        for (const QString& other : others)
            QCOMPARE(InstanceLock(other).acquire(), Outcome::HeldElsewhere);
        QVERIFY(QDir::setCurrent(cwd));
        QTRY_VERIFY(front.count() >= 1);
        QCOMPARE(InstanceLock(dir.filePath(u"copy.mdb"_s)).acquire(), Outcome::Acquired);
    }

    // No lock file can be made: the book file itself is locked, so a second start still finds
    // the first.
    void unwritableDataFolderLocksTheBookFile()
    {
        QTemporaryDir dir;
        const QString book = dir.filePath(u"orvane.mdb"_s);
        QFile f(book);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("book") == 4);
        f.close();
        QFile blocker(dir.filePath(u"data"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the data folder would be
        blocker.close();
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(u"data"_s)));
        const auto restore = qScopeGuard([&old] { qputenv("XDG_DATA_HOME", old); });

        InstanceLock holder(book);
        QCOMPARE(holder.acquire(), Outcome::Acquired);
        QCOMPARE(InstanceLock(book).acquire(), Outcome::HeldElsewhere);

        // Neither the lock file nor the book: Unlocked, and why.
        InstanceLock nowhere(dir.filePath(u"absent.mdb"_s));
        QCOMPARE(nowhere.acquire(), Outcome::Unlocked);
        QVERIFY2(nowhere.problem().contains(u".lock: "_s), qPrintable(nowhere.problem()));
    }

    // A holder that was stopped would never come to the front: the later start is told that it
    // does not answer, not that it was brought forward.
    void stoppedHolderGivesNoAnswer()
    {
        const QString& book = m_book;
        test::StoppedHolder holder(book);
        QVERIFY(holder.isStopped());
        QCOMPARE(InstanceLock(book).acquire(), Outcome::NoAnswer);
    }

private:
    std::unique_ptr<ScratchTemp> m_temp;
    QString m_book;
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instancelock.moc"
