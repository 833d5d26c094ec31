#include "match/likepattern.h"
#include "match/literalsearch.h"

#include <QRandomGenerator>
#include <QtTest>
#include <string>

using namespace tessaly;

class TestLikePattern final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matches_data();
    void matches();
    void containsLiteralIsRecognised_data();
    void containsLiteralIsRecognised();
    void agreesWithPlainBacktracking();
    void literalSearchAgreesWithPlainFind_data();
    void literalSearchAgreesWithPlainFind();
};

void TestLikePattern::matches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    auto row = [](const char* name, const char* pattern, const char* text, bool expected) {
        QTest::newRow(name) << QString::fromUtf8(pattern) << QString::fromUtf8(text) << expected;
    };
    // The star and the whole-text rule.
    row("contains", "*faith*", "by faith we stand", true);
    row("contains at start", "*faith*", "faith", true);
    row("contains missing", "*faith*", "by hope", false);
    row("prefix", "faith*", "faithful", true);
    row("prefix not at start", "faith*", "the faith", false);
    row("suffix", "*ful", "faithful", true);
    row("suffix not at end", "*ful", "fully", false);
    row("no star is whole text", "faith", "faith", true);
    row("no star is not contains", "faith", "faithful", false);
    row("star alone", "*", "anything at all", true);
    row("star alone, empty text", "*", "", true);
    row("stars in a row", "**a**", "xax", true);
    row("empty pattern, empty text", "", "", true);
    row("empty pattern, some text", "", "a", false);
    row("middle pieces in order", "*love*hope*", "love, then hope", true);
    row("middle pieces out of order", "*love*hope*", "hope, then love", false);
    row("pieces must not overlap", "*aba*aba*", "ababa", false);
    row("pieces may follow", "*aba*aba*", "abaaba", true);
    row("prefix and suffix overlap", "ab*ba", "aba", false);
    row("prefix and suffix meet", "ab*ba", "abba", true);
    // Whole-word form of the find: blanks are part of the pattern.
    row("whole word blanks", "* faith *", "by faith we", true);
    row("whole word comma", "* faith *", "by faith, we", false);
    // Letter case, with Unicode folding.
    row("case ascii", "*FAITH*", "Faith", true);
    row("case accented", "*BAHÁ'Í*", "the bahá'í writings", true);
    row("case accented reverse", "*bahá'í*", "THE BAHÁ'Í WRITINGS", true);
    row("accent is not its base letter", "*baha'i*", "bahá'í", false);
    row("greek", "*ΣΟΦΊΑ*", "σοφία", true);
    row("capital sharp s", "*STRAẞE*", "die straße", true);
    // A quote in the text is just a quote.
    row("single quote", "*it's*", "and it's so", true);
    row("single quote absent", "*it's*", "and its so", false);
    row("double quote", "*\"yes\"*", "he said \"yes\" then", true);
    // ? is one character, also a multi-byte one.
    row("question one", "f?ith", "faith", true);
    row("question none", "fa?ith", "faith", false);
    row("question accented", "bah?'?", "bahá'í", true);
    row("question counts characters, not bytes",
        "bah?"
        "?'?",
        "bahá'í", false);
    row("question arabic", "?", "ب", true);
    row("question beyond the plane", "a?b",
        "a\xF0\x9F\x98\x80"
        "b",
        true);
    row("question at end needs a char", "faith?", "faith", false);
    row("star question", "*h?pe*", "a hope here", true);
    // # is one digit.
    row("digit", "page #", "page 7", true);
    row("digit not letter", "page #", "page x", false);
    row("digit two", "*##*", "in 1844 then", true);
    row("digit zero and nine, the ends of the range", "#:#", "0:9", true);
    row("digit one of two", "*##*", "in 1 then", false);
    // Brackets.
    row("list", "[abc]x", "bx", true);
    row("list miss", "[abc]x", "dx", false);
    row("range", "[a-f]*", "dawn", true);
    row("range miss", "[a-f]*", "zeal", false);
    row("range ignores case", "[A-F]*", "dawn", true);
    row("negated", "[!a-f]*", "zeal", true);
    row("negated miss", "[!a-f]*", "dawn", false);
    row("negated needs a char", "x[!a]", "x", false);
    row("bracket escapes star", "*a[*]b*", "xa*bx", true);
    row("bracket star is literal", "*a[*]b*", "xazzbx", false);
    row("bracket escapes question", "why[?]", "why?", true);
    row("bracket escapes hash", "[#]1", "#1", true);
    row("bracket escapes open", "[[]x", "[x", true);
    row("dash first is literal", "[-a]", "-", true);
    row("dash last is literal", "[a-]", "-", true);
    row("accented in list", "[áé]", "Á", true);
    row("unclosed bracket is literal", "*a[b*", "xa[bx", true);
    row("unclosed bracket no match", "*a[b*", "xabx", false);
    row("empty brackets stand for nothing", "a[]b", "ab", true);
    row("negated empty list is any one character", "a[!]b", "axb", true);
    row("negated empty list needs a character", "a[!]b", "ab", false);
    row("closing bracket alone is literal", "*]*", "a]b", true);
    // A zero-width no-break space is a character like any other, not a byte-order mark.
    row("no-break space in a literal", "a\xef\xbb\xbf b", "a\xef\xbb\xbf b", true);
    row("no-break space is not dropped", "a\xef\xbb\xbf b", "a b", false);
}

void TestLikePattern::matches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(LikePattern(pattern).matches(foldForMatch(text)), expected);
}

void TestLikePattern::containsLiteralIsRecognised_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("literal"); // empty: not the fast form
    QTest::newRow("plain") << QStringLiteral("*Faith*") << QStringLiteral("faith");
    QTest::newRow("with blanks") << QStringLiteral("* faith *") << QStringLiteral(" faith ");
    QTest::newRow("double stars") << QStringLiteral("**faith**") << QStringLiteral("faith");
    QTest::newRow("quote") << QStringLiteral("*it's*") << QStringLiteral("it's");
    QTest::newRow("question") << QStringLiteral("*f?ith*") << QString();
    QTest::newRow("anchored") << QStringLiteral("faith*") << QString();
    QTest::newRow("two pieces") << QStringLiteral("*a*b*") << QString();
    QTest::newRow("star only") << QStringLiteral("*") << QString();
}

void TestLikePattern::containsLiteralIsRecognised()
{
    QFETCH(QString, pattern);
    QFETCH(QString, literal);
    const LikePattern compiled(pattern);
    QCOMPARE(QString::fromStdString(compiled.containedLiteral()), literal);
}

namespace {

// The plainest matcher there is, over code points: the reference for the compiled one.
struct Token {
    char32_t kind = U'c'; // '*', '?', '#', '[' or 'c' (a character)
    char32_t c = 0;
    bool negated = false;
    std::u32string set; // pairs: from, to
};

bool reference(const std::vector<Token>& p, std::size_t i, const std::u32string& t, std::size_t j)
{
    if (i == p.size())
        return j == t.size();
    const Token& k = p[i];
    if (k.kind == U'*')
        return reference(p, i + 1, t, j) || (j < t.size() && reference(p, i, t, j + 1));
    if (j == t.size())
        return false;
    bool ok = false;
    if (k.kind == U'?')
        ok = true;
    else if (k.kind == U'#')
        ok = t[j] >= U'0' && t[j] <= U'9';
    else if (k.kind == U'c')
        ok = t[j] == k.c;
    else {
        bool in = false;
        for (std::size_t s = 0; s < k.set.size(); s += 2)
            in = in || (t[j] >= k.set[s] && t[j] <= k.set[s + 1]);
        ok = in != k.negated;
    }
    return ok && reference(p, i + 1, t, j + 1);
}

} // namespace

// Random patterns and texts over a small alphabet (with two- and four-byte characters), so that
// stars, runs, ranges and the anchored ends meet in every arrangement.
void TestLikePattern::agreesWithPlainBacktracking()
{
    const std::u32string alphabet = U"ab1\u00e9\U0001F600";
    QRandomGenerator random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::vector<Token> tokens;
        QString pattern;
        for (int n = random.bounded(0, 7); n > 0; --n) {
            const int kind = random.bounded(10);
            Token token;
            token.kind = U'c';
            if (kind < 3) {
                token.kind = U'*';
                pattern += QLatin1Char('*');
            } else if (kind == 3) {
                token.kind = U'?';
                pattern += QLatin1Char('?');
            } else if (kind == 4) {
                token.kind = U'#';
                pattern += QLatin1Char('#');
            } else if (kind == 5) {
                token.kind = U'[';
                token.negated = random.bounded(2) == 0;
                pattern += token.negated ? QStringLiteral("[!") : QStringLiteral("[");
                const char32_t from = alphabet[std::size_t(random.bounded(int(alphabet.size())))];
                const char32_t to = random.bounded(2)
                    ? from
                    : alphabet[std::size_t(random.bounded(int(alphabet.size())))];
                token.set = { from, to };
                pattern += QString::fromStdU32String(
                    from == to ? std::u32string { from } : std::u32string { from, U'-', to });
                pattern += QLatin1Char(']');
            } else {
                token.c = alphabet[std::size_t(random.bounded(int(alphabet.size())))];
                pattern += QString::fromStdU32String(std::u32string { token.c });
            }
            tokens.push_back(token);
        }
        std::u32string text;
        for (int n = random.bounded(0, 8); n > 0; --n)
            text.push_back(alphabet[std::size_t(random.bounded(int(alphabet.size())))]);
        const bool expected = reference(tokens, 0, text, 0);
        const QString shown = pattern + QStringLiteral(" ~ ") + QString::fromStdU32String(text);
        QVERIFY2(
            LikePattern(pattern).matches(foldForMatch(QString::fromStdU32String(text))) == expected,
            qPrintable(shown));
    }
}

void TestLikePattern::literalSearchAgreesWithPlainFind_data()
{
    QTest::addColumn<LiteralPath>("path");
    QTest::newRow("avx2 path") << LiteralPath::Avx2;
    QTest::newRow("sse2 path") << LiteralPath::Sse2;
    QTest::newRow("portable path") << LiteralPath::Portable;
}

// Every search path, both directions, needles of 1 to 40 bytes around every block boundary.
void TestLikePattern::literalSearchAgreesWithPlainFind()
{
    QFETCH(LiteralPath, path);
    setLiteralSearchPath(path);
    if (literalSearchPath() != path) {
        setLiteralSearchVectorised(true);
        QSKIP("this processor has not got this path");
    }
    QRandomGenerator random(42);
    for (int round = 0; round < 400; ++round) {
        const int size = random.bounded(0, 700);
        std::string text;
        for (int i = 0; i < size; ++i)
            text.push_back("ab\0c"[random.bounded(4)]);
        const int k = random.bounded(1, 41);
        std::string needle;
        for (int i = 0; i < k; ++i)
            needle.push_back("ab"[random.bounded(2)]);
        if (size > k && random.bounded(2) == 0) // plant it sometimes
            text.replace(std::size_t(random.bounded(size - k)), needle.size(), needle);
        const std::size_t begin = size > 0 ? std::size_t(random.bounded(size / 3 + 1)) : 0;
        const std::size_t end
            = std::size_t(size) - (size > 0 ? std::size_t(random.bounded(size / 3 + 1)) : 0);
        const std::string_view window = std::string_view(text).substr(0, end);

        std::size_t forward = window.find(needle, begin);
        if (forward == std::string_view::npos)
            forward = kNotFound;
        std::size_t backward = window.rfind(needle);
        if (backward == std::string_view::npos || backward < begin)
            backward = kNotFound;
        QCOMPARE(findLiteralForward(text.data(), begin, end, needle), forward);
        QCOMPARE(findLiteralBackward(text.data(), begin, end, needle), backward);
    }
    setLiteralSearchVectorised(true);
}

QTEST_MAIN(TestLikePattern)
#include "test_likepattern.moc"
