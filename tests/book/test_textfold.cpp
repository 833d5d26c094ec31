#include "match/likepattern.h"
#include "match/textfold.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tessaly;

class TestTextFold final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What readers type for what the book holds: both sides fold to the same text.
    void foldsToTheBase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        const auto row = [](const char* name, const QString& text, const QString& folded) {
            QTest::newRow(name) << text << folded;
        };
        row("accents and typographic apostrophe", u"Bah\u00e1\u2019\u00eds"_s, u"bahais"_s);
        row("typewriter apostrophes", u"Bah\u00e1'u'll\u00e1h"_s, u"bahaullah"_s);
        row("every apostrophe", u"a'b\u2019c\u2018d\u02bce\u02bbf`g\u00b4h\u02bfi"_s,
            u"abcdefghi"_s);
        row("decomposed equals composed", u"Cafe\u0301 caf\u00e9"_s, u"cafe cafe"_s);
        row("two marks on a letter", u"\u1ec7 e\u0323\u0302"_s, u"e e"_s);
        row("dot below", u"\u1e24usayn"_s, u"husayn"_s);
        row("sharp s, small and capital", u"Stra\u00dfe STRA\u1e9eE"_s, u"strasse strasse"_s);
        row("ligatures", u"\ufb01ne \ufb00 \ufb04"_s, u"fine ff ffl"_s);
        row("capital I with dot", u"\u0130stanbul"_s, u"istanbul"_s);
        row("dotless i", u"\u0131"_s, u"i"_s);
        row("letters taken as their base",
            u"\u00d8 \u0141 \u0110 \u0126 \u0166 \u00c6 \u0152 \u00f8\u0142\u0111\u0127\u0167\u00e6\u0153"_s,
            u"o l d h t ae oe oldhtaeoe"_s);
        row("quotes", u"\u201ca\u201d \u201eb\u00ab \u00bbc"_s, u"\"a\" \"b\" \"c"_s);
        row("dashes", u"a\u2010b\u2013c\u2014d-e"_s, u"a-b-c-d-e"_s);
        row("no-break spaces", u"a\u00a0b\u202fc"_s, u"a b c"_s);
        row("greek with marks", u"\u0390 \u03a3\u03b1\u03c2"_s, u"\u03b9 \u03c3\u03b1\u03c3"_s);
        row("beyond the plane", u"a\U0001F600B"_s, u"a\U0001F600b"_s);
        row("zero-width no-break space kept", u"a\ufeffb"_s, u"a\ufeffb"_s);
        row("other scripts kept", u"\u0628\u0633\u0645 \u4e2d"_s, u"\u0628\u0633\u0645 \u4e2d"_s);
    }
    void foldsToTheBase()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(QString::fromStdString(foldLoose(text)), folded);
        std::vector<int> sourceOf;
        QCOMPARE(foldLooseMapped(text, sourceOf), folded);
        QCOMPARE(qsizetype(sourceOf.size()), folded.size());
        // Each folded character comes from a character at or after the one before.
        QVERIFY(std::is_sorted(sourceOf.begin(), sourceOf.end()));
    }

    void mapLeadsBackToTheCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<int>>("sourceOf");
        QTest::newRow("dropped apostrophe")
            << u"Bah\u00e1\u2019\u00ed"_s << std::vector<int> { 0, 1, 2, 3, 5 };
        QTest::newRow("dropped mark") << u"e\u0301x"_s << std::vector<int> { 0, 2 };
        QTest::newRow("one letter, two") << u"a\u00dfb"_s << std::vector<int> { 0, 1, 1, 2 };
        QTest::newRow("surrogate pair") << u"\U0001F600a"_s << std::vector<int> { 0, 0, 2 };
    }
    void mapLeadsBackToTheCharacters()
    {
        QFETCH(QString, text);
        QFETCH(std::vector<int>, sourceOf);
        std::vector<int> actual;
        foldLooseMapped(text, actual);
        QCOMPARE(actual, sourceOf);
    }

    // Wildcards keep their meaning over the folded text; exact, only letter case is ignored.
    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<bool>("exact");
        const auto row
            = [](const char* name, const QString& pattern, const QString& text, bool folded,
                  bool exact) { QTest::newRow(name) << pattern << text << folded << exact; };
        row("plain letters find accents", u"*bahai*"_s, u"the Bah\u00e1\u2019\u00eds"_s, true,
            false);
        row("accents find plain letters", u"*bah\u00e1'\u00ed*"_s, u"the Bahais"_s, true, false);
        row("apostrophe kinds", u"*lord's*"_s, u"the Lord\u2019s"_s, true, false);
        row("same apostrophe", u"*lord's*"_s, u"the Lord's"_s, true, true);
        row("question is a folded character", u"bah?i"_s, u"Bah\u00e1\u2019i"_s, true, false);
        row("apostrophe is no character", u"lord?s"_s, u"Lord\u2019s"_s, false, true);
        row("sharp s is two", u"stra??e"_s, u"Stra\u00dfe"_s, true, false);
        row("sharp s is not one", u"stra?e"_s, u"Stra\u00dfe"_s, false, true);
        row("list member folded", u"caf[\u00e9x]"_s, u"cafe"_s, true, false);
        row("list is not expanded", u"stra[\u00df]se"_s, u"Stra\u00dfe"_s, true, false);
        row("list holds one character", u"stra[\u00df]e"_s, u"Stra\u00dfe"_s, false, true);
        row("range over folded text", u"[a-c]af\u00e9"_s, u"Caf\u00e9"_s, true, true);
        row("negated list", u"*[!a-z]s"_s, u"Lord\u2019s"_s, false, true);
        row("digits", u"*##*"_s, u"page 12"_s, true, true);
        row("dash forms", u"*a-b*"_s, u"a\u2014b"_s, true, false);
        row("no-break space", u"*a b*"_s, u"a\u00a0b"_s, true, false);
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, folded);
        QFETCH(bool, exact);
        QCOMPARE(
            LikePattern(pattern, MatchMode::Folded).matches(foldForMatch(text, MatchMode::Folded)),
            folded);
        QCOMPARE(LikePattern(pattern, MatchMode::Exact).matches(foldForMatch(text)), exact);
    }
};

QTEST_MAIN(TestTextFold)
#include "test_textfold.moc"
