#include "match/likepattern.h"
#include "match/textfold.h"

#include <QtTest>
#include <random>
#include <thread>

using namespace tessaly;

namespace {

const MatchMode kModes[] = { MatchMode::Exact, MatchMode::Folded };

const char* modeName(MatchMode mode)
{
    return mode == MatchMode::Exact ? "exact" : "folded";
}

QString hex(const std::string& bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex(' '));
}

// Empty when the UTF-8 route folds bytes as the QString route does, else what differs. It
// appends to a text already there, which must be kept.
QString mismatch(const std::string& bytes, MatchMode mode)
{
    const std::string expected
        = foldForMatch(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), mode);
    std::string actual = "kept";
    appendFoldedUtf8(actual, bytes, mode);
    if (actual.substr(0, 4) == "kept" && actual.substr(4) == expected)
        return {};
    return QStringLiteral("%1 fold of [%2]: [%3], through QString [%4]")
        .arg(QLatin1String(modeName(mode)), hex(bytes), hex(actual), hex(expected));
}

std::string utf8(char32_t c)
{
    std::string out;
    appendUtf8(out, c);
    return out;
}

// Pieces of damaged or unusual UTF-8, and of the scripts a book holds.
class MixMaker {
public:
    explicit MixMaker(unsigned seed)
        : m_random(seed)
    {
    }

    std::string text(int pieces)
    {
        std::string out = pick(8) == 0 ? "\xEF\xBB\xBF" : "";
        for (int i = 0; i < pieces; ++i)
            out += piece();
        return out;
    }

    unsigned pick(unsigned n)
    {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(m_random);
    }
    char32_t in(char32_t low, char32_t high)
    {
        return std::uniform_int_distribution<char32_t>(low, high)(m_random);
    }

private:
    std::string piece()
    {
        static const char ascii[] = "aZq'`' \"-.,09LORD's\t\nxY";
        static const char32_t marked[] = { 0x2019, 0x2018, 0x201C, 0x2014, 0x00A0, 0x02BC, 0x00B4,
            0xFB01, 0xFB03, 0x0130, 0x0131, 0x00DF, 0x1E9E, 0x0390, 0x1FB7, 0xFEFF, 0xFFFD, 0xFFFE,
            0x0149, 0x00C6, 0x0152, 0x01C4, 0x1E9B };
        switch (pick(12)) {
        case 0:
        case 1:
        case 2: {
            std::string run;
            for (unsigned n = pick(20); n > 0; --n)
                run.push_back(ascii[pick(sizeof ascii - 1)]);
            if (pick(10) == 0)
                run.push_back('\0');
            return run;
        }
        case 3:
            return utf8(in(0x80, 0x24F)); // Latin
        case 4:
            return utf8(in(0x300, 0x36F)); // combining marks
        case 5:
            return utf8(marked[pick(std::size(marked))]);
        case 6:
            return utf8(in(0x370, 0x52F)); // Greek, Cyrillic
        case 7:
            return utf8(pick(2) ? in(0x4E00, 0x9FFF) : in(0x800, 0xFFFF));
        case 8: // beyond the plane: cased Deseret, faces, and any
            return utf8(pick(3) == 0 ? in(0x10400, 0x1044F)
                                     : (pick(2) ? in(0x1F600, 0x1F64F) : in(0x10000, 0x10FFFF)));
        default:
            return damaged();
        }
    }

    std::string damaged()
    {
        switch (pick(7)) {
        case 0: { // a sequence cut short
            const std::string whole = utf8(pick(2) ? in(0x800, 0xD7FF) : in(0x10000, 0x10FFFF));
            return whole.substr(0, 1 + pick(unsigned(whole.size()) - 1));
        }
        case 1: { // overlong
            static const std::string overlong[] = { "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80",
                "\xE0\x9F\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xC0\xA7" };
            return overlong[pick(std::size(overlong))];
        }
        case 2: // lone continuation bytes
            return std::string(1 + pick(3), char(0x80 + pick(0x40)));
        case 3: { // a surrogate, encoded
            const char32_t s = in(0xD800, 0xDFFF);
            return { char(0xE0 | (s >> 12)), char(0x80 | ((s >> 6) & 0x3F)),
                char(0x80 | (s & 0x3F)) };
        }
        case 4: // past U+10FFFF, or a byte no sequence starts with
            return pick(2) ? std::string("\xF4\x90\x80\x80")
                           : std::string(1, char(0xF5 + pick(11)));
        case 5:
            return "\xEF\xBB\xBF";
        default: // a start byte before ASCII
            return std::string(1, char(0xC2 + pick(0x33))) + "a";
        }
    }

    std::mt19937 m_random;
};

} // namespace

class TestUtf8Fold final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Columns are folded on threads of their own at once; each thread's folds are those one
    // thread alone makes. First of all, while no fold is known yet.
    void foldsOnSeveralThreadsAlike()
    {
        MixMaker maker(1611);
        std::vector<std::string> texts;
        for (int i = 0; i < 3000; ++i)
            texts.push_back(maker.text(16));
        const auto foldAll = [&texts](std::string& utf8Route, std::string& qstringRoute) {
            for (const std::string& text : texts) {
                for (const MatchMode mode : kModes) {
                    appendFoldedUtf8(utf8Route, text, mode);
                    qstringRoute += foldForMatch(
                        QString::fromUtf8(text.data(), qsizetype(text.size())), mode);
                }
            }
        };
        std::array<std::pair<std::string, std::string>, 4> results;
        {
            std::vector<std::jthread> threads;
            for (auto& [utf8Route, qstringRoute] : results)
                threads.emplace_back(
                    [&foldAll, &utf8Route, &qstringRoute] { foldAll(utf8Route, qstringRoute); });
        }
        std::string alone;
        std::string aloneThroughQString;
        foldAll(alone, aloneThroughQString);
        QVERIFY(alone == aloneThroughQString);
        for (const auto& [utf8Route, qstringRoute] : results) {
            QVERIFY(utf8Route == alone);
            QVERIFY(qstringRoute == alone);
        }
    }

    // What readers type and books hold, as bytes: both routes, both modes.
    void readersCases_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("exact");
        QTest::addColumn<QByteArray>("folded");
        const auto row = [](const char* name, const char* text, const char* exact,
                             const char* folded) {
            QTest::newRow(name) << QByteArray(text) << QByteArray(exact) << QByteArray(folded);
        };
        row("accents and typographic apostrophe", "Bah\u00e1\u2019\u00ed", "bah\u00e1\u2019\u00ed",
            "bahai");
        row("typewriter apostrophes", "Bah\u00e1'u'll\u00e1h `x`", "bah\u00e1'u'll\u00e1h `x`",
            "bahaullah x");
        row("sharp s, small and capital", "Stra\u00dfe STRA\u1e9eE", "stra\u00dfe stra\u00dfe",
            "strasse strasse");
        row("ligature", "\ufb01ne", "\ufb01ne", "fine");
        row("capital I with dot", "\u0130stanbul", "\u0130stanbul", "istanbul");
        row("decomposed", "Cafe\u0301 CAF\u00c9", "cafe\u0301 caf\u00e9", "cafe cafe");
        row("beyond the plane", "\U00010400\U0001F600A", "\U00010428\U0001F600a",
            "\U00010428\U0001F600a");
        row("leading byte-order mark", "\xEF\xBB\xBFIn THE", "in the", "in the");
        row("inner byte-order mark kept",
            "a\xEF\xBB\xBF"
            "b",
            "a\ufeffb", "a\ufeffb");
        row("cut short at the end", "Caf\xC3", "caf\ufffd", "caf\ufffd");
        row("each bad byte a replacement", "A\xE4\xB8Z\xED\xA0\x80",
            "a\ufffd\ufffdz\ufffd\ufffd\ufffd", "a\ufffd\ufffdz\ufffd\ufffd\ufffd");
        row("empty", "", "", "");
    }
    void readersCases()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, exact);
        QFETCH(QByteArray, folded);
        const std::string bytes = text.toStdString();
        QCOMPARE(QByteArray::fromStdString(foldForMatch(bytes, MatchMode::Exact)), exact);
        QCOMPARE(QByteArray::fromStdString(foldForMatch(bytes, MatchMode::Folded)), folded);
        for (const MatchMode mode : kModes)
            QCOMPARE(mismatch(bytes, mode), QString());
    }

    void nulInsideTheText()
    {
        const std::string bytes("A\0B\xC3\x89", 5);
        QCOMPARE(QByteArray::fromStdString(foldForMatch(bytes, MatchMode::Exact)),
            QByteArray("a\0b\xC3\xA9", 5));
        QCOMPARE(QByteArray::fromStdString(foldForMatch(bytes, MatchMode::Folded)),
            QByteArray("a\0be", 4));
        for (const MatchMode mode : kModes)
            QCOMPARE(mismatch(bytes, mode), QString());
    }

    // Every code point, alone and with ASCII of each length around it, so that it falls at
    // each place in a word of the ASCII route.
    void everyCodePoint()
    {
        const std::string ascii = "The LORD'S `word` AND";
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const std::string one = utf8(c);
            const std::string between
                = ascii.substr(0, c % 17) + one + ascii.substr(c % 5, 3 + c % 13);
            for (const MatchMode mode : kModes) {
                for (const std::string& bytes : { one, between }) {
                    const QString wrong = mismatch(bytes, mode);
                    if (!wrong.isEmpty())
                        QFAIL(qPrintable(wrong));
                }
            }
        }
    }

    // Long ASCII runs are folded by blocks: every length around a block, with the bytes at the
    // edges of A-Z, a dropped quote, a NUL or a non-ASCII letter at every place in it.
    void asciiRunsAtEveryLengthAndPlace()
    {
        const std::string odd[] = { "@", "A", "Z", "[", "`", "a", "z", "{", "'", "\x7f",
            std::string(1, '\0'), "\xc3\x89", "\xe2\x80\x99", "\xff" };
        MixMaker maker(7);
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ .,;0";
        for (std::size_t length = 0; length <= 100; ++length) {
            std::string base;
            for (std::size_t i = 0; i < length; ++i)
                base.push_back(letters[maker.pick(sizeof letters - 1)]);
            for (const MatchMode mode : kModes) {
                QString wrong = mismatch(base, mode);
                for (std::size_t at = 0; wrong.isEmpty() && at <= length; ++at) {
                    for (const std::string& c : odd) {
                        wrong = mismatch(base.substr(0, at) + c + base.substr(at), mode);
                        if (!wrong.isEmpty())
                            break;
                    }
                }
                if (!wrong.isEmpty())
                    QFAIL(qPrintable(wrong));
            }
        }
    }

    // Seeded texts of every script and kind of damage, and seeded flips and cuts of one.
    void damagedAndMixedText()
    {
        MixMaker maker(20261224);
        for (int i = 0; i < 20000; ++i) {
            const std::string bytes = maker.text(1 + int(maker.pick(24)));
            for (const MatchMode mode : kModes) {
                const QString wrong = mismatch(bytes, mode);
                if (!wrong.isEmpty())
                    QFAIL(qPrintable(wrong));
            }
        }
        const std::string verse = "\xEF\xBB\xBFIn the beginning Bah\u00e1\u2019u\u2019ll\u00e1h "
                                  "STRA\u00dfE \ufb01at Cafe\u0301 \u4e2d\U0001F600 \u0130 end.";
        for (int i = 0; i < 5000; ++i) {
            std::string bytes = verse;
            for (unsigned flips = 1 + maker.pick(4); flips > 0; --flips) {
                const std::size_t at = maker.pick(unsigned(bytes.size()));
                bytes[at] = maker.pick(2) ? char(bytes[at] ^ (1 << maker.pick(8)))
                                          : char(maker.pick(256));
            }
            bytes.resize(maker.pick(unsigned(bytes.size()) + 1));
            for (const MatchMode mode : kModes) {
                const QString wrong = mismatch(bytes, mode);
                if (!wrong.isEmpty())
                    QFAIL(qPrintable(wrong));
            }
        }
    }
};

QTEST_MAIN(TestUtf8Fold)
#include "test_utf8fold.moc"
