#include "book/jetreader.h"

#include "book/jetfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TESSALY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSALY_ASAN 1
#endif
#endif

namespace tessaly::jet {

namespace {

    constexpr quint32 kMagic = 0x31524a54; // "TJR1"
    constexpr quint32 kEnd = 0x21444e45; // "END!"
    constexpr quint8 kRows = 0;
    constexpr quint8 kError = 1;
    constexpr qint64 kMiB = 1024 * 1024;

    // The answer is written as little-endian words, the rows' text as UTF-8 (as the rows keep it)
    // and a message as UTF-16, straight into memory shared with the caller (a large book is tens
    // of MB); the caller trusts none of it.
    class Writer {
    public:
        Writer(char* base, qint64 capacity)
            : m_base(base)
            , m_capacity(capacity)
        {
        }
        void u8(quint8 v) { put(reinterpret_cast<const char*>(&v), 1); }
        void u32(quint32 v)
        {
            char b[4];
            for (int i = 0; i < 4; ++i)
                b[i] = char((v >> (8 * i)) & 0xff);
            put(b, 4);
        }
        void i64(qint64 v)
        {
            const auto u = quint64(v);
            char b[8];
            for (int i = 0; i < 8; ++i)
                b[i] = char((u >> (8 * i)) & 0xff);
            put(b, 8);
        }
        void text(const QString& s)
        {
            u32(quint32(s.size()));
            put(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        }
        void optionalUtf8(std::optional<std::string_view> bytes)
        {
            u8(bytes ? 1 : 0);
            if (!bytes)
                return;
            i64(qint64(bytes->size()));
            put(bytes->data(), qint64(bytes->size()));
        }
        bool fits() const { return m_fits; }
        qint64 size() const { return m_size; }
        void restart()
        {
            m_size = 0;
            m_fits = true;
        }

    private:
        void put(const char* data, qint64 n)
        {
            if (!m_fits || n > m_capacity - m_size) {
                m_fits = false;
                return;
            }
            std::memcpy(m_base + m_size, data, std::size_t(n));
            m_size += n;
        }

        char* m_base;
        qint64 m_capacity;
        qint64 m_size = 0;
        bool m_fits = true;
    };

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

    class Reader {
    public:
        explicit Reader(const QByteArray& bytes)
            : m_bytes(bytes)
        {
        }
        bool ok() const { return m_ok; }
        bool atEnd() const { return m_pos == m_bytes.size(); }

        quint8 u8()
        {
            if (!take(1))
                return 0;
            return quint8(m_bytes[m_pos - 1]);
        }
        quint32 u32()
        {
            if (!take(4))
                return 0;
            quint32 v = 0;
            for (int i = 0; i < 4; ++i)
                v |= quint32(quint8(m_bytes[m_pos - 4 + i])) << (8 * i);
            return v;
        }
        qint64 i64()
        {
            if (!take(8))
                return 0;
            quint64 v = 0;
            for (int i = 0; i < 8; ++i)
                v |= quint64(quint8(m_bytes[m_pos - 8 + i])) << (8 * i);
            return qint64(v);
        }
        QString text()
        {
            const qsizetype units = qsizetype(u32());
            if (!m_ok || units > (m_bytes.size() - m_pos) / 2) {
                m_ok = false;
                return {};
            }
            QString s(units, Qt::Uninitialized);
            std::memcpy(s.data(), m_bytes.constData() + m_pos, std::size_t(units) * 2);
            m_pos += units * 2;
            return s;
        }
        // A view into the answer.
        std::optional<std::string_view> optionalUtf8()
        {
            const quint8 present = u8();
            if (present > 1)
                m_ok = false;
            if (present != 1 || !m_ok)
                return std::nullopt;
            const qint64 length = i64();
            if (!m_ok || length < 0 || length > m_bytes.size() - m_pos) {
                m_ok = false;
                return std::nullopt;
            }
            const std::string_view bytes(m_bytes.constData() + m_pos, std::size_t(length));
            m_pos += qsizetype(length);
            return bytes;
        }

    private:
        bool take(qsizetype n)
        {
            if (!m_ok || m_bytes.size() - m_pos < n) {
                m_ok = false;
                return false;
            }
            m_pos += n;
            return true;
        }

        const QByteArray& m_bytes;
        qsizetype m_pos = 0;
        bool m_ok = true;
    };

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

    // tblMain's rows. A child that is about to end skips tearing down the file and the table.
    BookRows readRows(const QString& path, bool leaveForExit)
    {
        auto file = std::make_unique<File>(path);
        auto table = std::make_unique<Table>(file->readTable(QStringLiteral("tblMain"),
            { QStringLiteral("ID"), QStringLiteral("page"), QStringLiteral("roman"),
                QStringLiteral("body"), QStringLiteral("note") }));
        BookRows book;
        book.format = file->format();
        book.rows.reserve(table->rows.size(), 0);
        const auto optionalText = [](const QVariant& v) -> std::optional<QString> {
            if (!v.isValid())
                return std::nullopt;
            return v.toString();
        };
        for (const std::vector<QVariant>& v : table->rows) {
            if (!v[0].isValid())
                continue; // a row without an ID cannot be placed in reading order
            SectionRecord row;
            row.id = v[0].toLongLong();
            row.page = v[1].toLongLong();
            row.roman = optionalText(v[2]);
            row.body = optionalText(v[3]);
            row.note = optionalText(v[4]);
            book.rows.append(row);
        }
        if (leaveForExit) {
            (void)file.release();
            (void)table.release();
        }
        return book;
    }

    // The child: held to its limits, it reads the book, writes the answer and ends without running
    // anything of the caller's (no atexit handlers, no stdio buffers flushed twice).
    [[noreturn]] void child(
        const QString& path, int fd, char* shared, qint64 capacity, int seconds, qint64 memory)
    {
        // A crash, or Ctrl+C at the terminal, must end the child, not run the caller's handlers.
        for (const int sig : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGXFSZ, SIGINT,
                 SIGTERM, SIGHUP, SIGQUIT })
            std::signal(sig, SIG_DFL);
        std::signal(SIGPIPE, SIG_IGN); // a caller gone is a failed write
        limit(RLIMIT_CORE, 0);
        limit(RLIMIT_FSIZE, 0); // the child writes no file; its answer goes down the pipe
        limit(RLIMIT_CPU, rlim_t(seconds));
        // The sanitizer's shadow memory is counted in the address space; only a plain build caps
        // it.
        const qint64 inUse = memoryIsCapped() ? addressSpaceInUse() : -1;
        if (inUse > 0)
            limit(RLIMIT_AS, rlim_t(inUse + memory));
        // The caller's freed memory is handed back first: reused, each page would be copied on
        // the first write, since it is still the caller's too.
        ::malloc_trim(0);
        Writer w(shared, capacity);
        const auto sendError = [&](const QString& message) {
            w.restart();
            w.u32(kMagic);
            w.u8(kError);
            w.text(message);
            w.u32(kEnd);
        };
        try {
            // Never freed: the child ends without tearing down what it read.
            const BookRows& book = *new BookRows(readRows(path, true));
            w.u32(kMagic);
            w.u8(kRows);
            w.u8(quint8(book.format));
            w.i64(qint64(book.rows.size()));
            const SectionRows& rows = book.rows;
            for (std::size_t at = 0; at < rows.size(); ++at) {
                w.i64(rows.id(at));
                w.i64(rows.page(at));
                w.optionalUtf8(rows.column(Field::Roman).optionalUtf8(at));
                w.optionalUtf8(rows.column(Field::Body).optionalUtf8(at));
                w.optionalUtf8(rows.column(Field::Note).optionalUtf8(at));
            }
            w.u32(kEnd);
            if (!w.fits())
                sendError(QCoreApplication::translate(
                    "tessaly::JetReader", "%1 is damaged: its text is larger than a book can be.")
                              .arg(shownPath(path)));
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
            length[i] = char((quint64(w.size()) >> (8 * i)) & 0xff);
        const bool sent = w.fits() && writeAll(fd, length, sizeof length);
        ::close(fd);
        ::_exit(sent ? 0 : 1);
    }

    [[noreturn]] void damaged(const QString& path, const QString& why)
    {
        throw BookError(QCoreApplication::translate("tessaly::JetReader", "%1 is damaged: %2.")
                            .arg(shownPath(path), why));
    }

    BookRows parse(const QString& path, const QByteArray& answer)
    {
        Reader r(answer);
        if (r.u32() != kMagic)
            damaged(path,
                QCoreApplication::translate("tessaly::JetReader", "the reader gave no answer"));
        const quint8 kind = r.u8();
        BookRows book;
        if (kind == kError) {
            const QString message = r.text();
            if (r.ok() && r.u32() == kEnd && r.atEnd())
                throw BookError(message);
        } else if (kind == kRows) {
            const quint8 format = r.u8();
            const qint64 count = r.i64();
            if (format == quint8(BookFormat::Jet3) || format == quint8(BookFormat::Jet4)
                || format == quint8(BookFormat::Ace))
                book.format = BookFormat(format);
            // Each row takes at least 19 bytes of the answer.
            if (r.ok() && book.format != BookFormat::Unknown && count >= 0
                && count <= answer.size() / 19) {
                book.rows.reserve(std::size_t(count), std::size_t(answer.size()));
                for (qint64 i = 0; i < count && r.ok(); ++i) {
                    const qint64 id = r.i64();
                    const qint64 page = r.i64();
                    const std::optional<std::string_view> roman = r.optionalUtf8();
                    const std::optional<std::string_view> body = r.optionalUtf8();
                    const std::optional<std::string_view> note = r.optionalUtf8();
                    if (r.ok())
                        book.rows.append(id, page, roman, body, note);
                }
                if (r.ok() && r.u32() == kEnd && r.atEnd())
                    return book;
            }
        }
        damaged(path,
            QCoreApplication::translate("tessaly::JetReader", "the reader's answer is garbled"));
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

BookRows readBookRowsHere(const QString& path)
{
    return readRows(path, false);
}

BookRows readBookRows(const QString& path, const ReadLimits& limits)
{
    const qint64 size = qMax<qint64>(QFileInfo(path).size(), 0);
    const int seconds = limits.seconds > 0 ? limits.seconds : int(5 + size / kMiB);
    // Text decoded from the file takes a few times its size; libmdb adds its own.
    const qint64 memory = limits.memoryBytes > 0 ? limits.memoryBytes : 256 * kMiB + 32 * size;

    // The child writes its answer here; the pipe carries only its length, and its end.
    const qint64 capacity = qMin<qint64>(memory, qint64(4096) * kMiB);
    void* mapped = ::mmap(nullptr, std::size_t(capacity), PROT_READ | PROT_WRITE,
        MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        throw BookError(
            QCoreApplication::translate("tessaly::JetReader", "%1 could not be read: %2.")
                .arg(shownPath(path), QString::fromLocal8Bit(std::strerror(errno))));
    struct Unmap {
        void* at;
        qint64 size;
        ~Unmap() { ::munmap(at, std::size_t(size)); }
    } unmap { mapped, capacity };
    char* shared = static_cast<char*>(mapped);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw BookError(
            QCoreApplication::translate("tessaly::JetReader", "%1 could not be read: %2.")
                .arg(shownPath(path), QString::fromLocal8Bit(std::strerror(errno))));
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        throw BookError(
            QCoreApplication::translate("tessaly::JetReader", "%1 could not be read: %2.")
                .arg(shownPath(path), QString::fromLocal8Bit(std::strerror(error))));
    }
    if (pid == 0) {
        ::close(fds[0]);
        child(path, fds[1], shared, capacity, seconds, memory);
    }
    ::close(fds[1]);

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
        pollfd p { fds[0], POLLIN, 0 };
        const int ready = ::poll(&p, 1, int(qMin<qint64>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(fds[0], head + headGot, sizeof head - std::size_t(headGot));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the child ended without saying it was done
        headGot += n;
    }
    ::close(fds[0]);
    if (!failure.isEmpty()) {
        ::kill(pid, SIGKILL);
        int status = 0;
        waitFor(pid, &status);
        damaged(path, failure);
    }
    if (headGot < qsizetype(sizeof head)) {
        int status = 0;
        if (waitFor(pid, &status) != pid)
            status = 0;
        damaged(path, endOf(status));
    }
    // The child has closed its end: it is ending, and is reaped once its answer is taken apart.
    struct Reap {
        pid_t pid;
        ~Reap()
        {
            int ignored = 0;
            waitFor(pid, &ignored);
        }
    } reap { pid };
    const QByteArray lengthBytes(head, sizeof head);
    const qint64 length = Reader(lengthBytes).i64();
    if (length < 0 || length > capacity)
        damaged(path,
            QCoreApplication::translate("tessaly::JetReader", "the reader's answer is garbled"));
    return parse(path, QByteArray::fromRawData(shared, qsizetype(length)));
}

} // namespace tessaly::jet
