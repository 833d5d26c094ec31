#include "formats/jetreader.h"

#include "base/translations.h"
#include "formats/jetanswer.h"
#include "formats/jetfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
#define TESSALY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSALY_ASAN 1
#endif
#endif

namespace tessaly::jet {

namespace {

    constexpr qint64 kMiB = 1024 * 1024;
    // A Jet file is at most 2 GB and a book's text far less: whatever a file holds, its read gets
    // at most two minutes and 4 GiB, so that a damaged one cannot take the machine's memory (the
    // answer's text offsets are 32-bit anyway).
    constexpr int kMostSeconds = 120;
    constexpr qint64 kMostMemory = 4096 * kMiB;
    // Room for the reader's longest message.
    constexpr qint64 kLeastAnswer = 16 * 1024;
    // Where the reader program finds the answer's memory and the pipe for its length.
    constexpr int kAnswerFd = 3;
    constexpr int kLengthFd = 4;
    const char* const kReaderName = "tessaly-jet-reader";

    bool writeAll(int fd, const char* data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, std::size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }

    qint64 addressSpaceInUse()
    {
        std::FILE* f = std::fopen("/proc/self/statm", "r");
        if (f == nullptr)
            return -1;
        unsigned long long pages = 0;
        const bool read = std::fscanf(f, "%llu", &pages) == 1;
        std::fclose(f);
        return read ? qint64(pages) * qint64(::sysconf(_SC_PAGESIZE)) : -1;
    }

    void limit(int resource, rlim_t value)
    {
        struct rlimit r { };
        if (::getrlimit(resource, &r) != 0)
            return;
        // Never above what the caller was already held to.
        r.rlim_cur = r.rlim_max == RLIM_INFINITY ? value : qMin<rlim_t>(value, r.rlim_max);
        ::setrlimit(resource, &r);
    }

    // tblMain's rows, the text decoded straight into UTF-8. A reader that is about to end skips
    // tearing down the file.
    BookRows readRows(const QString& path, bool leaveForExit)
    {
        auto file = std::make_unique<File>(path);
        std::vector<qint64> ids;
        std::vector<qint64> pages;
        std::array<TextColumn, 3> texts; // roman, body, note
        file->visitRows(QStringLiteral("tblMain"),
            { QStringLiteral("ID"), QStringLiteral("page"), QStringLiteral("roman"),
                QStringLiteral("body"), QStringLiteral("note") },
            [&](const Row& row) {
                if (ids.capacity() == 0) {
                    ids.reserve(row.rowsInTable());
                    pages.reserve(row.rowsInTable());
                    // Only what is written is ever touched: the text cannot outgrow what the
                    // file holds.
                    texts[1].reserve(
                        row.rowsInTable(), std::size_t(qMin(file->size(), heldBytes(path))));
                }
                // Every field is read, in order, so a damaged one is found wherever it is.
                const qint64 id = row.integer(0);
                const qint64 page = row.integer(1);
                for (std::size_t t = 0; t < texts.size(); ++t) {
                    texts[t].appendWritten(
                        [&row, t](std::string& out) { return row.appendUtf8(2 + t, out); });
                }
                if (row.isNull(0)) {
                    // A row without an ID cannot be placed in reading order.
                    for (TextColumn& text : texts)
                        text.removeLast();
                    return;
                }
                ids.push_back(id);
                pages.push_back(page);
            });
        BookRows book;
        book.format = file->format();
        // Always agree: one ID, page and text each a row.
        book.rows = *SectionRows::adopt(std::move(ids), std::move(pages), std::move(texts[0]),
            std::move(texts[1]), std::move(texts[2]));
        if (leaveForExit)
            (void)file.release();
        return book;
    }

    // The reader process: held to its limits, it reads the book, writes the answer and ends
    // without tearing anything down.
    [[noreturn]] void answerAndExit(
        const QString& path, int fd, char* shared, qint64 capacity, int seconds, qint64 memory)
    {
        std::signal(SIGPIPE, SIG_IGN); // a caller gone is a failed write
        limit(RLIMIT_CORE, 0);
        limit(RLIMIT_FSIZE, 0); // the reader writes no file; its answer goes to shared memory
        limit(RLIMIT_CPU, rlim_t(seconds));
        // The sanitizer's shadow memory is counted in the address space; only a plain build caps
        // it.
        const qint64 inUse = memoryIsCapped() ? addressSpaceInUse() : -1;
        if (inUse > 0)
            limit(RLIMIT_AS, rlim_t(inUse + memory));
        qint64 size = -1;
        const auto sendError
            = [&](const QString& message) { size = answer::writeError(message, shared, capacity); };
        try {
            // Never freed: the reader ends without tearing down what it read.
            const BookRows& book = *new BookRows(readRows(path, true));
            const qint64 need = answer::sizeOfRows(book);
            if (need > capacity) {
                size = answer::writeRoomNeeded(need, shared, capacity);
            } else {
                // Its pages made at once, not one fault at a time; a kernel without the call
                // faults.
                ::madvise(shared, std::size_t(need), MADV_POPULATE_WRITE);
                size = answer::writeRows(book, shared, capacity);
            }
        } catch (const BookError& e) {
            sendError(e.message());
        } catch (const std::bad_alloc&) {
            sendError(QCoreApplication::translate("tessaly::JetReader",
                "%1 is damaged: reading it takes more memory than a book can need.")
                          .arg(shownPath(path)));
        } catch (const std::exception& e) {
            sendError(QCoreApplication::translate("tessaly::JetReader", "%1 is damaged: %2.")
                          .arg(shownPath(path), QString::fromLocal8Bit(e.what())));
        }
        // Only the answer's length goes down the pipe: it tells the caller the answer is whole.
        char length[8];
        for (int i = 0; i < 8; ++i)
            length[i] = char((quint64(size) >> (8 * i)) & 0xff);
        const bool sent = size >= 0 && writeAll(fd, length, sizeof length);
        ::close(fd);
        ::_exit(sent ? 0 : 1);
    }

    QString endOf(int status)
    {
        if (WIFSIGNALED(status)) {
            const int sig = WTERMSIG(status);
            if (sig == SIGXCPU)
                return QCoreApplication::translate(
                    "tessaly::JetReader", "reading it used up its time");
            if (sig == SIGXFSZ)
                return QCoreApplication::translate(
                    "tessaly::JetReader", "reading it tried to write a file");
            return QCoreApplication::translate(
                "tessaly::JetReader", "the reading library crashed on it (%1)")
                .arg(QString::fromLocal8Bit(::strsignal(sig)));
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            return QCoreApplication::translate(
                "tessaly::JetReader", "the reading library gave up on it (exit status %1)")
                .arg(WEXITSTATUS(status));
        return QCoreApplication::translate(
            "tessaly::JetReader", "the reader ended without an answer");
    }

    struct Descriptor {
        explicit Descriptor(int f)
            : fd(f)
        {
        }
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor() { close(); }
        void close()
        {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
        int fd;
    };

    // The folder of the program this is, the one the reader lies beside. Resolved once, as the
    // program starts: a process that has since entered a mount namespace of its own (as a test
    // does to make a folder read-only as root) may no longer be able to name its own file.
    const QString& programFolder()
    {
        static const QString folder
            = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
                  .absolutePath();
        return folder;
    }
    [[maybe_unused]] const QString& programFolderAtStart = programFolder();

    QString& readerProgramOverride()
    {
        static QString program;
        return program;
    }

    // Beside this program in the build tree; under lib/tessaly when installed from bin/.
    QString readerProgram()
    {
        QStringList candidates { readerProgramOverride() };
        if (candidates.front().isEmpty()) {
            const QString folder = programFolder();
            const QString name = QLatin1String(kReaderName);
            candidates = { folder + QLatin1Char('/') + name,
                folder + QStringLiteral("/../lib/tessaly/") + name };
        }
        for (const QString& candidate : candidates) {
            if (QFileInfo(candidate).isExecutable())
                return QDir::cleanPath(candidate);
        }
        return {};
    }

    // A fresh process, not a fork of this one: nothing of this program's threads, locks or pages
    // goes with it, so a book can be read from any thread, while the window is being built.
    int spawnReader(const QString& program, const QString& path, int answerFd, int lengthFd,
        qint64 capacity, int seconds, qint64 memory, pid_t* pid)
    {
        // Moved out of the way of the numbers they take in the reader, then put there.
        const Descriptor answerCopy(::fcntl(answerFd, F_DUPFD_CLOEXEC, 10));
        const Descriptor lengthCopy(::fcntl(lengthFd, F_DUPFD_CLOEXEC, 10));
        if (answerCopy.fd < 0 || lengthCopy.fd < 0)
            return errno;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, answerCopy.fd, kAnswerFd);
        posix_spawn_file_actions_adddup2(&actions, lengthCopy.fd, kLengthFd);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int sig : { SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD })
            sigaddset(&defaults, sig);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        const QByteArray programBytes = QFile::encodeName(program);
        const QByteArray pathBytes = QFile::encodeName(path);
        const QByteArray secondsText = QByteArray::number(seconds);
        const QByteArray memoryText = QByteArray::number(memory);
        const QByteArray capacityText = QByteArray::number(capacity);
        // The reader reads the program's translations from where this program finds them.
        const QByteArray folderBytes = QFile::encodeName(programFolder());
        std::array<char*, 7> argv { const_cast<char*>(programBytes.constData()),
            const_cast<char*>(pathBytes.constData()), const_cast<char*>(secondsText.constData()),
            const_cast<char*>(memoryText.constData()), const_cast<char*>(capacityText.constData()),
            const_cast<char*>(folderBytes.constData()), nullptr };
        const int error = ::posix_spawn(
            pid, programBytes.constData(), &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }

    // The answer's memory is a file to the system, held to the limit on file size as any other.
    // -1: no limit.
    qint64 fileSizeLimit()
    {
        struct rlimit r { };
        if (::getrlimit(RLIMIT_FSIZE, &r) != 0 || r.rlim_cur == RLIM_INFINITY)
            return -1;
        return qint64(qMin<rlim_t>(r.rlim_cur, rlim_t(std::numeric_limits<qint64>::max())));
    }

    // Going past the limit on file size raises SIGXFSZ, which would end the program without a
    // word: blocked on this thread and taken back, it leaves the sizing failed with EFBIG.
    int sizeAnswer(int fd, qint64 size)
    {
        sigset_t xfsz;
        sigemptyset(&xfsz);
        sigaddset(&xfsz, SIGXFSZ);
        sigset_t old;
        ::pthread_sigmask(SIG_BLOCK, &xfsz, &old);
        sigset_t pending;
        sigemptyset(&pending);
        ::sigpending(&pending);
        const bool pendingBefore = sigismember(&pending, SIGXFSZ) == 1;
        int error = 0;
        while (::ftruncate(fd, off_t(size)) != 0) {
            if (errno != EINTR) {
                error = errno;
                break;
            }
        }
        if (error == EFBIG && !pendingBefore) {
            const timespec now {};
            ::sigtimedwait(&xfsz, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return error;
    }

    // need: what the answer takes, -1 when not known.
    BookError fileSizeLimitMet(const QString& path, qint64 limit, qint64 need)
    {
        const QString limitText = QString::number(limit / 1024);
        if (need < 0)
            return BookError(QCoreApplication::translate("tessaly::JetReader",
                "%1 could not be read: the limit on file size (%2 KiB) leaves no room for its "
                "text.")
                                 .arg(shownPath(path), limitText));
        return BookError(QCoreApplication::translate("tessaly::JetReader",
            "%1 could not be read: the limit on file size (%2 KiB) is below the %3 KiB its text "
            "needs.")
                             .arg(shownPath(path), limitText,
                                 QString::number((need + 1023) / 1024)));
    }

    pid_t waitFor(pid_t pid, int* status)
    {
        pid_t got;
        do
            got = ::waitpid(pid, status, 0);
        while (got < 0 && errno == EINTR);
        return got;
    }

} // namespace

bool memoryIsCapped()
{
#ifdef TESSALY_ASAN
    return false;
#else
    return true;
#endif
}

void setReaderProgram(const QString& program)
{
    readerProgramOverride() = program;
}

int answerReadRequest(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(
            stderr, "%s: this program is started by Tessaly to read a Jet book.\n", kReaderName);
        return 2;
    }
    bool ok[3] = {};
    const int seconds = QByteArray(argv[2]).toInt(&ok[0]);
    const qint64 memory = QByteArray(argv[3]).toLongLong(&ok[1]);
    const qint64 capacity = QByteArray(argv[4]).toLongLong(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || seconds <= 0 || memory <= 0 || capacity <= 0)
        return 2;
    void* shared
        = ::mmap(nullptr, std::size_t(capacity), PROT_READ | PROT_WRITE, MAP_SHARED, kAnswerFd, 0);
    if (shared == MAP_FAILED)
        return 1;
    ::close(kAnswerFd);
    // Its messages in the reader's language, as the program shows its own.
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    installTranslations(*app, QLocale::system(), translationFolders(QFile::decodeName(argv[5])));
    answerAndExit(QFile::decodeName(argv[1]), kLengthFd, static_cast<char*>(shared), capacity,
        seconds, memory);
}

BookRows readBookRowsHere(const QString& path)
{
    return readRows(path, false);
}

qint64 heldBytes(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_size <= 0)
        return 0;
    const auto size = qint64(st.st_size);
    // No blocks for bytes it has: a file system that does not count them.
    if (st.st_blocks <= 0)
        return size;
    return qMin(size, qint64(st.st_blocks) * 512);
}

ReadLimits limitsFor(qint64 held, const ReadLimits& given)
{
    held = qBound<qint64>(0, held, kMostMemory);
    ReadLimits limits = given;
    if (limits.seconds <= 0)
        limits.seconds = int(qMin<qint64>(5 + held / kMiB, kMostSeconds));
    // Text decoded from the file takes a few times its size; libmdb adds its own.
    if (limits.memoryBytes <= 0)
        limits.memoryBytes = qMin(256 * kMiB + 32 * held, kMostMemory);
    return limits;
}

BookRows readBookRows(const QString& path, const ReadLimits& limits)
{
    const ReadLimits applied = limitsFor(heldBytes(path), limits);
    const int seconds = applied.seconds;
    const qint64 memory = applied.memoryBytes;

    const auto cannotRead = [&path](int error) {
        return BookError(
            QCoreApplication::translate("tessaly::JetReader", "%1 could not be read: %2.")
                .arg(shownPath(path), QString::fromLocal8Bit(std::strerror(error))));
    };
    const QString program = readerProgram();
    if (program.isEmpty())
        throw BookError(QCoreApplication::translate("tessaly::JetReader",
            "%1 could not be read: %2, which reads Jet books, is not installed beside Tessaly.")
                            .arg(shownPath(path), QString::fromLatin1(kReaderName)));

    // The reader writes its answer into this memory; the pipe carries only its length, and its
    // end. Pages the answer does not reach are never made, so it is sized at once to the most
    // the answer may take, or to the limit on file size.
    const qint64 mostAnswer = qMin(memory, kMostMemory);
    const qint64 fileLimit = fileSizeLimit();
    const bool heldByFileLimit = fileLimit >= 0 && fileLimit < mostAnswer;
    const qint64 capacity = heldByFileLimit ? fileLimit : mostAnswer;
    if (heldByFileLimit && capacity < kLeastAnswer)
        throw fileSizeLimitMet(path, fileLimit, -1);
    const Descriptor answerFd(::memfd_create("tessaly-jet-answer", MFD_CLOEXEC));
    if (answerFd.fd < 0)
        throw cannotRead(errno);
    if (const int error = sizeAnswer(answerFd.fd, capacity); error != 0) {
        if (const qint64 limitNow = fileSizeLimit(); error == EFBIG && limitNow >= 0)
            throw fileSizeLimitMet(path, limitNow, -1);
        throw cannotRead(error);
    }

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw cannotRead(errno);
    Descriptor readEnd(fds[0]);
    Descriptor writeEnd(fds[1]);
    pid_t pid = 0;
    if (const int error
        = spawnReader(program, path, answerFd.fd, writeEnd.fd, capacity, seconds, memory, &pid);
        error != 0)
        throw cannotRead(error);
    writeEnd.close();
    const int fdIn = readEnd.fd;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    char head[8];
    qsizetype headGot = 0;
    QString failure;
    while (headGot < qsizetype(sizeof head)) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                  .count();
        if (left <= 0) {
            failure = QCoreApplication::translate(
                "tessaly::JetReader", "reading it did not finish in time (%1 s)")
                          .arg(seconds);
            break;
        }
        pollfd p { fdIn, POLLIN, 0 };
        const int ready = ::poll(&p, 1, int(qMin<qint64>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(fdIn, head + headGot, sizeof head - std::size_t(headGot));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the reader ended without saying it was done
        headGot += n;
    }
    readEnd.close();
    if (!failure.isEmpty()) {
        ::kill(pid, SIGKILL);
        int status = 0;
        waitFor(pid, &status);
        answer::damaged(path, failure);
    }
    if (headGot < qsizetype(sizeof head)) {
        int status = 0;
        if (waitFor(pid, &status) != pid)
            status = 0;
        answer::damaged(path, endOf(status));
    }
    // The reader has closed its end: it is ending. It is reaped on a thread of its own, so that
    // the book does not wait while the system takes its memory back.
    struct Reap {
        pid_t pid;
        ~Reap()
        {
            std::thread([pid = pid] {
                int ignored = 0;
                waitFor(pid, &ignored);
            }).detach();
        }
    } reap { pid };
    quint64 word = 0;
    for (int i = 0; i < 8; ++i)
        word |= quint64(quint8(head[i])) << (8 * i);
    const auto length = qint64(word);
    if (length < 0 || length > capacity)
        answer::damaged(path,
            QCoreApplication::translate("tessaly::JetReader", "the reader's answer is garbled"));
    if (length == 0)
        return answer::parse(path, {});
    // Mapped once the answer is whole, its pages all at once. The text stays there, in the
    // pages the reader wrote, for as long as the book reads it: copying it would cost as much
    // memory again, made page by page.
    void* mapped = ::mmap(
        nullptr, std::size_t(length), PROT_READ, MAP_SHARED | MAP_POPULATE, answerFd.fd, 0);
    if (mapped == MAP_FAILED)
        throw cannotRead(errno);
    const std::shared_ptr<const void> keep(
        mapped, [length](const void* at) { ::munmap(const_cast<void*>(at), std::size_t(length)); });
    const std::string_view bytes(static_cast<const char*>(mapped), std::size_t(length));
    if (const std::optional<qint64> need = answer::roomNeeded(bytes)) {
        if (heldByFileLimit && *need <= mostAnswer)
            throw fileSizeLimitMet(path, fileLimit, *need);
        throw BookError(QCoreApplication::translate(
            "tessaly::JetReader", "%1 is damaged: its text is larger than a book can be.")
                            .arg(shownPath(path)));
    }
    return answer::parse(path, bytes, keep);
}

} // namespace tessaly::jet
