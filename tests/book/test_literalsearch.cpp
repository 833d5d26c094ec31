#include "match/likepattern.h"
#include "match/literalsearch.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace tessaly;

namespace {

constexpr std::size_t kLongestRow = 200;

// A folded column as the book keeps one: rows of text, each ended by a NUL, at most kLongestRow
// bytes long. Blanks and a dozen common letters make most of it; q, z, é, á and í are rare; b, c,
// x and the apostrophe never occur.
std::string randomBook(quint32 seed, std::size_t size)
{
    QRandomGenerator random(seed);
    const std::string common = "eeeeeeeettttaaaaooooiiinnnsssshhhrrdlu       ";
    std::string book;
    std::size_t row = 0;
    while (book.size() < size) {
        const int roll = random.bounded(1000);
        if (roll < 8 || row == kLongestRow) {
            book.push_back('\0');
            row = 0;
            continue;
        }
        const std::size_t before = book.size();
        if (roll < 12)
            book += 'q';
        else if (roll < 14)
            book += 'z';
        else if (roll < 18)
            book += "\xc3\xa9"; // é
        else if (roll < 22)
            book += random.bounded(2) == 0 ? "\xc3\xa1" : "\xc3\xad"; // á, í
        else
            book += common[random.bounded(int(common.size()))];
        row += book.size() - before;
    }
    return book;
}

std::size_t reference(std::string_view window, std::size_t begin, std::string_view needle)
{
    const std::size_t at = window.find(needle, begin);
    return at == std::string_view::npos ? kNotFound : at;
}

std::size_t referenceBackward(std::string_view window, std::size_t begin, std::string_view needle)
{
    const std::size_t at = window.rfind(needle);
    return at == std::string_view::npos || at < begin ? kNotFound : at;
}

// Both directions over the whole book and over windows that start and end anywhere, some of
// them shorter than the needle or too short to be worth counting.
void compareWithReference(const std::string& book, std::string_view needle, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<std::pair<std::size_t, std::size_t>> windows { { 0, book.size() } };
    for (int i = 0; i < 12; ++i) {
        const auto begin = std::size_t(random.bounded(quint32(book.size())));
        const auto length = std::size_t(random.bounded(i < 6 ? 3000U : quint32(book.size())));
        windows.emplace_back(begin, std::min(book.size(), begin + length));
    }
    for (const auto& [begin, end] : windows) {
        const std::string_view window = std::string_view(book).substr(0, end);
        const std::size_t forward = findLiteralForward(book.data(), begin, end, needle);
        const std::size_t backward = findLiteralBackward(book.data(), begin, end, needle);
        if (forward != reference(window, begin, needle)
            || backward != referenceBackward(window, begin, needle))
            QFAIL(qPrintable(QStringLiteral("[%1, %2): forward %3 (want %4), backward %5 (want %6)")
                                 .arg(begin)
                                 .arg(end)
                                 .arg(qint64(forward))
                                 .arg(qint64(reference(window, begin, needle)))
                                 .arg(qint64(backward))
                                 .arg(qint64(referenceBackward(window, begin, needle)))));
    }
}

// The needle written over the book at a few places: the very start and end, inside rows and
// across row ends.
void plant(std::string& book, std::string_view needle, quint32 seed)
{
    QRandomGenerator random(seed);
    if (needle.size() > book.size())
        return;
    std::vector<std::size_t> places { 0, book.size() - needle.size() };
    for (int i = 0; i < 4; ++i)
        places.push_back(std::size_t(random.bounded(quint32(book.size() - needle.size()))));
    for (const std::size_t at : places)
        book.replace(at, needle.size(), needle);
}

const struct {
    const char* name;
    LiteralPath path;
} kPaths[] = {
    { "avx2", LiteralPath::Avx2 },
    { "sse2", LiteralPath::Sse2 },
    { "portable", LiteralPath::Portable },
};

// Sets the path for a test and puts back the one searches started with at its end.
struct OnPath {
    explicit OnPath(LiteralPath path) { setLiteralSearchPath(path); }
    ~OnPath() { setLiteralSearchVectorised(true); }
    // False when this processor has not got it (it then runs a lesser one).
    static bool has(LiteralPath path)
    {
        const LiteralPath was = literalSearchPath();
        setLiteralSearchPath(path);
        const bool got = literalSearchPath() == path;
        setLiteralSearchPath(was);
        return got;
    }
};

} // namespace

class TestLiteralSearch final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithPlainSearch_data();
    void agreesWithPlainSearch();
    void exactWhenTheBufferChanges();
    void exactAtEveryAlignment_data();
    void exactAtEveryAlignment();
    void everyPathGivesTheSameAnswers_data();
    void everyPathGivesTheSameAnswers();
    void theEnvironmentChoosesThePath();
};

void TestLiteralSearch::agreesWithPlainSearch_data()
{
    QTest::addColumn<LiteralPath>("path");
    QTest::addColumn<QByteArray>("needle");
    // Offsets the search must filter on first, in any order: the needle's rarest bytes here.
    QTest::addColumn<QList<int>>("rarest");

    const std::string longer = std::string(kLongestRow + 100, 'e') + "q";
    const struct {
        const char* name;
        QByteArray needle;
        QList<int> rarest;
    } cases[] = {
        { "rare byte at the start", "qeeee", { 0 } },
        { "rare byte in the middle", "ehqte", { 2 } },
        { "rare byte at the end", "tinnq", { 4 } },
        { "rare pair at both ends", "qatinez", { 0, 6 } },
        { "rare pair in the middle", "seqzen", { 2, 3 } },
        { "never in the book", "tebhe", { 2 } },
        { "repeated letter", "eee", {} },
        { "repeated words", "the the the", {} },
        { "letters and blanks", "e e e e", {} },
        { "repeated rare letter", "qeeeeeeeq", { 0, 8 } },
        { "one byte", "q", { 0 } },
        { "one common byte", "e", { 0 } },
        { "two bytes", "eq", { 1, 0 } },
        { "multi-byte letter", "sant\xc3\xa9", { 4, 5 } },
        { "absent bytes around accents", "bah\xc3\xa1'\xc3\xad", { 0, 5 } },
        { "longer than any row", QByteArray::fromStdString(longer), { int(longer.size()) - 1 } },
    };
    for (const auto& path : kPaths)
        for (const auto& c : cases)
            QTest::addRow("%s, %s", path.name, c.name) << path.path << c.needle << c.rarest;
}

// Over seeded random books, with the needle planted and without, every answer is the plain
// search's; the filter starts on the needle's rarest bytes in that book.
void TestLiteralSearch::agreesWithPlainSearch()
{
    QFETCH(LiteralPath, path);
    QFETCH(QByteArray, needle);
    QFETCH(QList<int>, rarest);
    if (!OnPath::has(path))
        QSKIP("this processor has not got this path");
    const OnPath on(path);
    const std::string_view text(needle.constData(), std::size_t(needle.size()));
    for (const quint32 seed : { 1U, 2U, 3U }) {
        std::string book = randomBook(seed, 200 * 1024);
        const std::vector<std::size_t> filter
            = literalFilterOffsets(book.data(), 0, book.size(), text);
        QVERIFY(!filter.empty() && filter.size() <= text.size());
        QCOMPARE(std::set<std::size_t>(filter.begin(), filter.end()).size(), filter.size());
        QVERIFY(qsizetype(filter.size()) >= rarest.size());
        QCOMPARE(std::set<int>(filter.begin(), filter.begin() + rarest.size()),
            std::set<int>(rarest.begin(), rarest.end()));
        compareWithReference(book, text, seed);
        plant(book, text, seed);
        compareWithReference(book, text, seed + 100);
    }
}

// What the search learnt of a buffer's bytes only steers its speed: rewritten in place (a note
// column after an edit, another book at the same address), shortened or searched in part, the
// answers stay the plain search's.
void TestLiteralSearch::exactWhenTheBufferChanges()
{
    std::string book = randomBook(7, 150 * 1024);
    const std::vector<std::string> needles { "qeeeq", "the the", "e e e", "zq", "eee" };
    for (const std::string& needle : needles)
        compareWithReference(book, needle, 7);

    // The same address, other statistics: q and e swap places.
    for (char& c : book)
        c = c == 'q' ? 'e' : c == 'e' ? 'q' : c;
    for (const std::string& needle : needles) {
        compareWithReference(book, needle, 8);
        std::string swapped = needle;
        for (char& c : swapped)
            c = c == 'q' ? 'e' : c == 'e' ? 'q' : c;
        compareWithReference(book, swapped, 8);
    }

    const char* address = book.data();
    book.resize(book.size() / 3);
    QCOMPARE(book.data(), address);
    for (const std::string& needle : needles)
        compareWithReference(book, needle, 9);
}

void TestLiteralSearch::exactAtEveryAlignment_data()
{
    QTest::addColumn<int>("length");
    const struct {
        const char* name;
        int length;
    } cases[] = {
        { "one byte", 1 },
        { "two bytes", 2 },
        { "three bytes", 3 },
        { "four bytes", 4 },
        { "seven bytes", 7 },
        { "eight bytes", 8 },
        { "nine bytes", 9 },
        { "sixteen bytes", 16 },
        { "seventeen bytes", 17 },
        { "thirty-three bytes", 33 },
        { "sixty-four bytes", 64 },
        { "sixty-five bytes", 65 },
        { "longer than 64", 150 },
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.length;
}

// The needle planted where the loops begin and end: the very start and end of the buffer, a row's
// last bytes, a row's first, and split by a row's NUL (never a hit); and written again with one
// byte wrong, each byte in turn, for the full compare to reject. The buffer starts at every offset
// of a cache line's half, so the first block and the aligned loop after it meet each placement.
void TestLiteralSearch::exactAtEveryAlignment()
{
    QFETCH(int, length);
    const auto k = std::size_t(length);
    QRandomGenerator random(static_cast<quint32>(k));
    const std::string letters = "qzeetaoinshr ";
    std::string needle(k, ' ');
    for (char& c : needle)
        c = letters[random.bounded(int(letters.size()))];
    needle.front() = 'q';

    const std::string book = randomBook(quint32(k) + 40, 6000);
    const std::size_t rowEnd = book.find('\0', 3000); // a row's NUL well inside
    QVERIFY(rowEnd != std::string::npos && rowEnd + k + 1 < book.size());
    const std::vector<std::size_t> places { 0, book.size() - k, rowEnd - k, rowEnd + 1 };

    std::vector<std::string> books;
    for (const std::size_t at : places) {
        std::string planted = book;
        planted.replace(at, k, needle);
        books.push_back(planted);
    }
    if (k > 1) {
        std::string split = book;
        split.replace(rowEnd - k / 2, k / 2, needle.substr(0, k / 2));
        split.replace(rowEnd + 1, k - k / 2, needle.substr(k / 2));
        books.push_back(split);
    }
    const std::size_t placed = books.size(); // the books after these are searched whole only
    for (std::size_t wrong = 0; wrong < k; ++wrong) {
        std::string nearly = book;
        nearly.replace(1000, k, needle);
        nearly[1000 + wrong] = nearly[1000 + wrong] == 'x' ? 'y' : 'x';
        books.push_back(nearly);
    }

    for (const auto& path : kPaths) {
        if (!OnPath::has(path.path))
            continue;
        const OnPath on(path.path);
        for (std::size_t shift = 0; shift < 32; ++shift) {
            std::string storage(book.size() + 64, '\0');
            char* text = storage.data() + shift;
            for (std::size_t b = 0; b < books.size(); ++b) {
                const std::string& each = books[b];
                std::memcpy(text, each.data(), each.size());
                const std::string_view all(text, each.size());
                // Whole, cut at each placement's first and last byte, and a block beyond.
                std::vector<std::pair<std::size_t, std::size_t>> windows { { 0, each.size() } };
                for (const std::size_t at : places) {
                    if (b >= placed)
                        break;
                    windows.emplace_back(at, at + k);
                    windows.emplace_back(at + 1, each.size());
                    windows.emplace_back(0, at + k - 1);
                    // A block from either end: where the aligned loop takes over, at some shift.
                    windows.emplace_back(at >= 32 ? at - 32 : 0, each.size());
                    windows.emplace_back(0, std::min(each.size(), at + k + 32));
                }
                for (const auto& [begin, end] : windows) {
                    const std::string_view window = all.substr(0, end);
                    const std::size_t forward = findLiteralForward(text, begin, end, needle);
                    const std::size_t backward = findLiteralBackward(text, begin, end, needle);
                    if (forward != reference(window, begin, needle)
                        || backward != referenceBackward(window, begin, needle))
                        QFAIL(qPrintable(
                            QStringLiteral("%1, shift %2, [%3, %4): forward %5, backward %6")
                                .arg(QLatin1String(path.name))
                                .arg(shift)
                                .arg(begin)
                                .arg(end)
                                .arg(qint64(forward))
                                .arg(qint64(backward))));
                }
            }
        }
    }
}

void TestLiteralSearch::everyPathGivesTheSameAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("folded");
    // Texts long enough for the block loops, the needle placed where blocks of 16 and 32 bytes
    // begin and end.
    const QString verse = QStringLiteral("and the LORD said unto Moses, behold the lamb ");
    QTest::newRow("hit at 0") << QStringLiteral("zion ") + verse.repeated(8)
                              << QStringLiteral("zion") << false;
    QTest::newRow("hit at the end")
        << verse.repeated(8) + QStringLiteral("zion") << QStringLiteral("zion") << false;
    QTest::newRow("across a block of 16")
        << QString(14, u'e') + QStringLiteral("zion") + QString(200, u'e') << QStringLiteral("zion")
        << false;
    QTest::newRow("across a block of 32")
        << QString(30, u'e') + QStringLiteral("zion") + QString(200, u'e') << QStringLiteral("zion")
        << false;
    QTest::newRow("common letters") << verse.repeated(10) << QStringLiteral("the lamb") << false;
    QTest::newRow("nowhere") << verse.repeated(10) << QStringLiteral("the the") << false;
    QTest::newRow("multibyte UTF-8") << verse.repeated(3) + QStringLiteral("Bahá'í, Ñandú ") + verse
                                     << QStringLiteral("Ñandú") << false;
    QTest::newRow("folded text") << verse.repeated(3) + QStringLiteral("the Bahá'í faith ")
            + verse.repeated(2) << QStringLiteral("bahai faith")
                                 << true;
}

// Each vector path against the portable one and the plain search, from every start and to
// every end near each hit, both ways: the edges of each loop and block meet every placement.
void TestLiteralSearch::everyPathGivesTheSameAnswers()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, folded);
    const MatchMode mode = folded ? MatchMode::Folded : MatchMode::Exact;
    const std::string book = foldForMatch(text, mode);
    const std::string key = foldForMatch(needle, mode);
    const std::string_view all(book);
    std::vector<std::size_t> edges { 0, book.size() };
    for (std::size_t at = all.find(key); at != std::string_view::npos; at = all.find(key, at + 1))
        edges.insert(edges.end(), { at, at + key.size() });
    std::set<std::pair<std::size_t, std::size_t>> windows;
    for (const std::size_t edge : edges)
        for (std::size_t d = 0; d <= 40; ++d) {
            const std::size_t near = std::min(book.size(), edge + d);
            const std::size_t before = edge >= d ? edge - d : 0;
            windows.insert({ before, book.size() });
            windows.insert({ 0, near });
            windows.insert({ before, near });
        }
    int compared = 0;
    for (const auto& path : kPaths) {
        if (!OnPath::has(path.path))
            continue;
        const OnPath on(path.path);
        ++compared;
        for (const auto& [begin, end] : windows) {
            if (begin > end)
                continue;
            const std::string_view window = all.substr(0, end);
            const std::size_t forward = findLiteralForward(book.data(), begin, end, key);
            const std::size_t backward = findLiteralBackward(book.data(), begin, end, key);
            if (forward != reference(window, begin, key)
                || backward != referenceBackward(window, begin, key))
                QFAIL(qPrintable(QStringLiteral("%1, [%2, %3): forward %4, backward %5")
                                     .arg(QLatin1String(path.name))
                                     .arg(begin)
                                     .arg(end)
                                     .arg(qint64(forward))
                                     .arg(qint64(backward))));
        }
    }
    // SSE2 is every x86-64's: with the portable path there are at least two to compare.
#if defined(__x86_64__)
    QVERIFY(compared >= 2);
#endif
}

// TESSALY_LITERAL_SEARCH is read once, as the program starts: a process of its own each time.
void TestLiteralSearch::theEnvironmentChoosesThePath()
{
    if (qEnvironmentVariableIsSet("LITERAL_SEARCH_CHILD")) {
        std::printf("path %d\n", int(literalSearchPath()));
        return;
    }
    const auto pathWith = [](const QString& asked) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LITERAL_SEARCH_CHILD"), QStringLiteral("1"));
        if (asked.isNull())
            env.remove(QStringLiteral("TESSALY_LITERAL_SEARCH"));
        else
            env.insert(QStringLiteral("TESSALY_LITERAL_SEARCH"), asked);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("theEnvironmentChoosesThePath") });
        if (!child.waitForFinished(30000))
            return -1;
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("path ");
        return at < 0 ? -2 : out.mid(at + 5, 1).toInt();
    };
    const int best = pathWith(QString());
    QVERIFY(best >= 0);
    QCOMPARE(pathWith(QStringLiteral("portable")), int(LiteralPath::Portable));
#if defined(__x86_64__)
    QCOMPARE(pathWith(QStringLiteral("sse2")), int(LiteralPath::Sse2));
    QVERIFY(best >= int(LiteralPath::Sse2));
#endif
    // A name it does not know leaves the best path.
    QCOMPARE(pathWith(QStringLiteral("neon")), best);
}

QTEST_MAIN(TestLiteralSearch)
#include "test_literalsearch.moc"
