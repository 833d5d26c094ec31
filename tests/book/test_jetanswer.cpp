// The reader program's answer as the caller takes it: whole arrays, trusted only once they agree,
// and the UTF-8 the rows keep written as Qt would write it.
#include "formats/jetanswer.h"
#include "formats/jettext.h"
#include "support/memorybook.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cstring>
#include <functional>

using namespace tessaly;
using namespace Qt::StringLiterals;

namespace {

const QString kPath = u"/books/orvane.mdb"_s;

// Null and empty told apart, a NUL inside, astral and long text.
jet::BookRows sampleBook()
{
    jet::BookRows book;
    book.format = BookFormat::Jet4;
    book.rows.append(SectionRecord { 3, 1, u"i"_s, u"Bahá’í \U0001D11E"_s, std::nullopt });
    book.rows.append(SectionRecord { 1, 2, std::nullopt, QString(), u""_s });
    book.rows.append(SectionRecord { 2, 2, u"ii"_s, QString(u"a\0b"_s), QString(3000, u'x') });
    return book;
}

QByteArray answerOf(const jet::BookRows& book)
{
    QByteArray bytes(qsizetype(jet::answer::sizeOfRows(book)), '\0');
    const qint64 size = jet::answer::writeRows(book, bytes.data(), bytes.size());
    return size == bytes.size() ? bytes : QByteArray();
}

// Where the parts of the sample's answer lie, as the layout gives them.
struct Layout {
    static constexpr qsizetype kRows = 3;
    static constexpr qsizetype kKind = 4;
    static constexpr qsizetype kFormat = 5;
    static constexpr qsizetype kCount = 6;
    static constexpr qsizetype kIds = 14;
    static constexpr qsizetype kRoman = kIds + 16 * kRows;
    // The text column after roman (body) starts where roman's text ends.
    static qsizetype afterColumn(const QByteArray& answer, qsizetype column)
    {
        qint64 textBytes = 0;
        std::memcpy(&textBytes, answer.constData() + column, 8);
        return column + 8 + 4 * (kRows + 1) + kRows + qsizetype(textBytes);
    }
    static qsizetype starts(qsizetype column) { return column + 8; }
    static qsizetype nulls(qsizetype column) { return column + 8 + 4 * (kRows + 1); }
    static qsizetype text(qsizetype column) { return nulls(column) + kRows; }
};

template <typename T> void put(QByteArray& bytes, qsizetype at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <typename T> T get(const QByteArray& bytes, qsizetype at)
{
    T value {};
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

// The message parsing gives, the same whether the text is copied or read where it is (an
// answer whose two parsings disagree gives a message saying so).
QString messageOf(const QByteArray& answer)
{
    const std::string_view bytes(answer.constData(), std::size_t(answer.size()));
    QString messages[2];
    for (const bool inPlace : { false, true }) {
        try {
            jet::answer::parse(
                kPath, bytes, inPlace ? std::make_shared<const QByteArray>(answer) : nullptr);
        } catch (const BookError& e) {
            messages[inPlace] = e.message();
        }
    }
    return messages[0] == messages[1] ? messages[0]
                                      : u"copied: %1, in place: %2"_s.arg(messages[0], messages[1]);
}

const QString kGarbled = kPath + u" is damaged: the reader's answer is garbled."_s;

} // namespace

class TestJetAnswer final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsComeBackAsTheyWent();
    void errorComesBackAsTheReaderSaidIt();
    void roomNeededIsToldFromEveryOtherAnswer();
    void garbledAnswerIsRefused_data();
    void garbledAnswerIsRefused();
    void everyCutAndFlipIsRefusedOrWhole();
    void utf8IsWrittenAsQtWritesIt_data();
    void utf8IsWrittenAsQtWritesIt();
    void utf8OfRandomUtf16IsWrittenAsQtWritesIt();
    void storedTextDecodesToTheSameUtf8EitherWay();
};

void TestJetAnswer::rowsComeBackAsTheyWent()
{
    const jet::BookRows sent = sampleBook();
    const QByteArray bytes = answerOf(sent);
    QVERIFY(!bytes.isEmpty());
    const jet::BookRows got
        = jet::answer::parse(kPath, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QCOMPARE(got.format, BookFormat::Jet4);
    const QString differ = tessaly::test::rowsDiffer(got.rows, sent.rows);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QVERIFY(got.rows.column(Field::Note).isNull(0));
    QVERIFY(!got.rows.column(Field::Note).isNull(1));

    // Read where it is, the text is the answer's own memory, held while any column reads it.
    std::weak_ptr<const void> answerMemory;
    {
        auto keep = std::make_shared<const QByteArray>(bytes);
        answerMemory = keep;
        const char* const start = keep->constData();
        jet::BookRows inPlace
            = jet::answer::parse(kPath, std::string_view(start, std::size_t(keep->size())), keep);
        keep.reset();
        QVERIFY(tessaly::test::rowsDiffer(inPlace.rows, sent.rows).isEmpty());
        const char* body = inPlace.rows.column(Field::Body).data();
        QVERIFY(body > start && body < start + bytes.size());
        QVERIFY(!answerMemory.expired());
    }
    QVERIFY(answerMemory.expired());

    // An answer that does not fit its memory is not written.
    QByteArray small(bytes.size() - 1, '\0');
    QCOMPARE(jet::answer::writeRows(sent, small.data(), small.size()), qint64(-1));
}

void TestJetAnswer::errorComesBackAsTheReaderSaidIt()
{
    const QString said = u"/books/orvane.mdb is damaged: a row has impossible bounds."_s;
    QByteArray bytes(1024, '\0');
    bytes.truncate(qsizetype(jet::answer::writeError(said, bytes.data(), bytes.size())));
    QCOMPARE(messageOf(bytes), said);
    QCOMPARE(messageOf(bytes.left(bytes.size() - 1)), kGarbled);
    QByteArray longer = bytes;
    put(longer, 5, quint32(said.size() + 1)); // more units than there are
    QCOMPARE(messageOf(longer), kGarbled);
}

// Rows larger than the memory given: the reader says how much they need, and only a whole room
// answer says it.
void TestJetAnswer::roomNeededIsToldFromEveryOtherAnswer()
{
    QByteArray room(64, '\0');
    room.truncate(qsizetype(jet::answer::writeRoomNeeded(5 << 20, room.data(), room.size())));
    QCOMPARE(jet::answer::roomNeeded(std::string_view(room.constData(), std::size_t(room.size()))),
        std::optional<qint64>(5 << 20));
    QCOMPARE(jet::answer::writeRoomNeeded(5 << 20, room.data(), room.size() - 1), qint64(-1));
    QCOMPARE(messageOf(room), kGarbled); // not rows

    QByteArray error(1024, '\0');
    error.truncate(qsizetype(jet::answer::writeError(u"no"_s, error.data(), error.size())));
    QByteArray negative = room;
    put(negative, 5, qint64(-1));
    for (const QByteArray& other : { answerOf(sampleBook()), error, room.left(room.size() - 1),
             QByteArray(room + '\0'), negative }) {
        QCOMPARE(
            jet::answer::roomNeeded(std::string_view(other.constData(), std::size_t(other.size()))),
            std::nullopt);
    }
}

void TestJetAnswer::garbledAnswerIsRefused_data()
{
    QTest::addColumn<QByteArray>("answer");
    const QByteArray good = answerOf(sampleBook());
    const qsizetype roman = Layout::kRoman;
    const qsizetype body = Layout::afterColumn(good, roman);
    const qsizetype note = Layout::afterColumn(good, body);
    const auto changed = [&good](auto change) {
        QByteArray bytes = good;
        change(bytes);
        return bytes;
    };
    QTest::newRow("kind unknown") << changed([](QByteArray& b) { b[Layout::kKind] = 7; });
    QTest::newRow("format unknown") << changed([](QByteArray& b) { b[Layout::kFormat] = 9; });
    QTest::newRow("more rows than given")
        << changed([](QByteArray& b) { put(b, Layout::kCount, qint64(Layout::kRows + 1)); });
    QTest::newRow("fewer rows than given")
        << changed([](QByteArray& b) { put(b, Layout::kCount, qint64(Layout::kRows - 1)); });
    QTest::newRow("rows negative")
        << changed([](QByteArray& b) { put(b, Layout::kCount, qint64(-1)); });
    QTest::newRow("rows beyond any answer") << changed(
        [](QByteArray& b) { put(b, Layout::kCount, std::numeric_limits<qint64>::max()); });
    QTest::newRow("first start not 0")
        << changed([&](QByteArray& b) { put(b, Layout::starts(roman), quint32(1)); });
    QTest::newRow("starts out of order") << changed([&](QByteArray& b) {
        const auto second = get<quint32>(b, Layout::starts(body) + 4);
        put(b, Layout::starts(body) + 8, second - 1);
    });
    QTest::newRow("a row without its NUL")
        << changed([&](QByteArray& b) { put(b, Layout::starts(body) + 4, quint32(2)); });
    QTest::newRow("a row of no bytes, not even its NUL") << changed([&](QByteArray& b) {
        put(b, Layout::starts(body) + 8, get<quint32>(b, Layout::starts(body) + 4));
    });
    QTest::newRow("last start past the text") << changed([&](QByteArray& b) {
        const auto last = get<quint32>(b, Layout::starts(note) + 4 * Layout::kRows);
        put(b, Layout::starts(note) + 4 * Layout::kRows, last + 1);
    });
    QTest::newRow("text longer than the answer")
        << changed([&](QByteArray& b) { put(b, body, qint64(b.size())); });
    QTest::newRow("text size negative")
        << changed([&](QByteArray& b) { put(b, body, qint64(-1)); });
    QTest::newRow("Null flag neither 0 nor 1")
        << changed([&](QByteArray& b) { b[Layout::nulls(note)] = 2; });
    QTest::newRow("Null row with text")
        << changed([&](QByteArray& b) { b[Layout::nulls(roman)] = 1; });
    QTest::newRow("separator not NUL")
        << changed([&](QByteArray& b) { b[Layout::text(roman) + 1] = 'x'; }); // after "i"
    QTest::newRow("no end mark") << changed([](QByteArray& b) { b[b.size() - 1] = 'x'; });
    QTest::newRow("bytes after the end") << changed([](QByteArray& b) { b.append('\0'); });
    QTest::newRow("cut before the end mark") << good.left(good.size() - 4);
    QTest::newRow("cut inside the IDs") << good.left(Layout::kIds + 5);
    QTest::newRow("only the head") << good.left(Layout::kIds);
}

void TestJetAnswer::garbledAnswerIsRefused()
{
    QFETCH(QByteArray, answer);
    QCOMPARE(messageOf(answer), kGarbled);
}

// Whatever the bytes, the caller gives a message or rows that hold together, never a crash.
void TestJetAnswer::everyCutAndFlipIsRefusedOrWhole()
{
    const QByteArray good = answerOf(sampleBook());
    const QString noAnswer = kPath + u" is damaged: the reader gave no answer."_s;
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        const QString message = messageOf(good.left(cut));
        QVERIFY2(message == (cut < 4 ? noAnswer : kGarbled), qPrintable(message));
    }
    QRandomGenerator random(20261224);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = good;
        const int flips = 1 + int(random.bounded(3));
        for (int f = 0; f < flips; ++f)
            bytes[qsizetype(random.bounded(quint32(bytes.size())))]
                ^= char(1 + random.bounded(255));
        try {
            const jet::BookRows rows = jet::answer::parse(
                kPath, std::string_view(bytes.constData(), std::size_t(bytes.size())));
            QCOMPARE(rows.rows.records().size(), std::size_t(Layout::kRows));
        } catch (const BookError& e) {
            QVERIFY2(e.message() == kGarbled || e.message() == noAnswer, qPrintable(e.message()));
        }
    }
}

void TestJetAnswer::utf8IsWrittenAsQtWritesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII, Latin, CJK") << u"plain é 漢字"_s;
    QTest::newRow("astral pair") << u"\U0001D11E"_s;
    QTest::newRow("lone high then text") << QString(u"a\xD800"
                                                    "b"_s);
    QTest::newRow("lone high at the end") << QString(u"a\xD800"_s);
    QTest::newRow("lone low") << QString(u"\xDC00z"_s);
    QTest::newRow("two highs then low") << QString(u"\xD800\xD800\xDC00"_s);
    QTest::newRow("low then high") << QString(u"\xDC00\xD800"_s);
    QTest::newRow("noncharacters") << QString(u"\xFFFE\xFFFF\U0010FFFF"_s);
}

void TestJetAnswer::utf8IsWrittenAsQtWritesIt()
{
    QFETCH(QString, text);
    std::string out = "kept";
    jet::appendUtf8(std::u16string_view(
                        reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())),
        out);
    const QByteArray want = "kept" + text.toUtf8();
    QCOMPARE(QByteArray::fromStdString(out), want);
}

void TestJetAnswer::utf8OfRandomUtf16IsWrittenAsQtWritesIt()
{
    // Units drawn mostly from around the surrogates, where a converter can go wrong.
    static constexpr char16_t kUnits[] = { u'a', 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xD800, 0xDBFF,
        0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF };
    QRandomGenerator random(1611);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(random.bounded(12), u'\0');
        for (char16_t& unit : text)
            unit = kUnits[random.bounded(quint32(std::size(kUnits)))];
        std::string out;
        jet::appendUtf8(text, out);
        const QByteArray want
            = QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())).toUtf8();
        QCOMPARE(QByteArray::fromStdString(out), want);
    }
}

// Straight to UTF-8, stored text gives what the decoded QString's toUtf8 gives: both forms,
// runs switched anywhere (empty ones too), surrogates split across runs, a byte left over.
void TestJetAnswer::storedTextDecodesToTheSameUtf8EitherWay()
{
    static constexpr unsigned char kBytes[] = { 0x00, 0x00, 0x00, 'a', 0x7F, 0x80, 0xE9, 0xFF, 0xD8,
        0xDB, 0xDC, 0xDF, 0x20, 0x4E, 0x06 };
    const auto same = [](const QByteArray& bytes) {
        std::string out = "kept";
        jet::appendUnicodeUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size())), out);
        return QByteArray::fromStdString(out) == "kept" + jet::decodeUnicodeText(bytes).toUtf8();
    };
    // A pair split by an empty one-byte run; by a one-byte character; a high surrogate last.
    for (const char* hex : { "fffe00d8d80000dcdc",
             "fffe00d8d80041"
             "00dcdc",
             "fffe00d8d8", "d8d8dcdc", "dcdcd8d8", "fffe41e900e9e90041" }) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        QVERIFY2(same(bytes), hex);
    }
    // Short texts of the odd bytes; then long ones, mostly ASCII, whose runs are taken many bytes
    // at a time.
    QRandomGenerator random(4242);
    const auto oddByte
        = [&random] { return char(kBytes[random.bounded(quint32(std::size(kBytes)))]); };
    const auto mostlyAscii
        = [&] { return random.bounded(12) == 0 ? oddByte() : char('A' + random.bounded(26)); };
    const struct {
        int rounds;
        quint32 longest;
        std::function<char()> byte;
    } kinds[] = { { 5000, 16, oddByte }, { 3000, 80, mostlyAscii } };
    for (const auto& kind : kinds) {
        for (int round = 0; round < kind.rounds; ++round) {
            QByteArray bytes;
            if (random.bounded(2) == 0)
                bytes = QByteArray("\xFF\xFE", 2);
            for (int i = int(random.bounded(kind.longest)); i > 0; --i)
                bytes.append(kind.byte());
            QVERIFY2(same(bytes), bytes.toHex().constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestJetAnswer)
#include "test_jetanswer.moc"
