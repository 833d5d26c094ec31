// How a highlight is found again when its section's text changed.
#include "notestore/anchoring.h"

#include <QtTest>

using namespace tessaly;

namespace {

const QString kVerse = QStringLiteral(
    "Trust in the LORD with all thine heart; and lean not unto thine own understanding.");

HighlightSpan quoteOf(const QString& text, const QString& quote)
{
    return { 7, int(text.indexOf(quote)), int(quote.size()), quote };
}

std::optional<QString> now(const QString& text)
{
    return text;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class TestAnchoring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesTheQuoteWhereTheTextIsNow_data();
    void placesTheQuoteWhereTheTextIsNow();
    void overlappingHighlightsMoveTogether();
};

void TestAnchoring::placesTheQuoteWhereTheTextIsNow_data()
{
    QTest::addColumn<QString>("quote"); // in kVerse, where it was made
    QTest::addColumn<std::optional<QString>>("text"); // the section's text now; nullopt: gone
    QTest::addColumn<QString>("found"); // what it covers now; empty: not placed

    const QString heart = QStringLiteral("with all thine heart");
    const QString lean = QStringLiteral("lean not unto thine own understanding");
    QTest::newRow("unchanged") << heart << now(kVerse) << heart;
    QTest::newRow("text added before")
        << heart << now(QStringLiteral("Be sure: ") + kVerse) << heart;
    QTest::newRow("text taken out before")
        << lean << now(kVerse.mid(kVerse.indexOf(QLatin1String("and ")))) << lean;
    QTest::newRow("text changed after")
        << heart
        << now(QStringLiteral(
               "Trust in the LORD with all thine heart, and lean not on thy wisdom."))
        << heart;
    QTest::newRow("a word changed inside")
        << lean << now(QString(kVerse).replace(QLatin1String("unto"), QLatin1String("upon")))
        << QStringLiteral("lean not upon thine own understanding");
    QTest::newRow("words added inside, beyond the first stretch")
        << lean
        << now(QString(kVerse).replace(
               QLatin1String("thine own"), QLatin1String("thine own frail and wandering")))
        << QStringLiteral("lean not unto thine own frail and wandering understanding");
    QTest::newRow("shortened so the old place lies past the end")
        << QStringLiteral("understanding")
        << now(QStringLiteral("lean not unto thine own understanding."))
        << QStringLiteral("understanding");
    QTest::newRow("a character outside the first plane before")
        << heart << now(QStringLiteral("\U0001D518 ") + kVerse) << heart;
    QTest::newRow("the quote gone from the text")
        << heart << now(QStringLiteral("Trust in the LORD.")) << QString();
    QTest::newRow("a short quote changed inside is not guessed")
        << QStringLiteral("LORD with")
        << now(QString(kVerse).replace(QLatin1String("LORD with"), QLatin1String("LORD, with")))
        << QString();
    QTest::newRow("the ends too far apart now")
        << heart
        << now(QString(kVerse).replace(
               QLatin1String("all"), QLatin1String("all that is in the whole of the depths of")))
        << QString();
    QTest::newRow("section removed") << heart << std::optional<QString>() << QString();
}

void TestAnchoring::placesTheQuoteWhereTheTextIsNow()
{
    QFETCH(QString, quote);
    QFETCH(std::optional<QString>, text);
    QFETCH(QString, found);
    const HighlightSpan span = quoteOf(kVerse, quote);
    QVERIFY(span.start >= 0);
    const std::optional<SectionSpan> placed = placeSpan(span, text ? &*text : nullptr);
    if (found.isEmpty()) {
        QVERIFY(!placed);
        return;
    }
    QVERIFY(placed);
    QCOMPARE(placed->section, span.section);
    QCOMPARE(text->mid(placed->start, placed->length), found);
}

void TestAnchoring::overlappingHighlightsMoveTogether()
{
    // Two highlights over the same words, and one quote found twice: each goes to the place
    // nearest its own.
    const QString text = QStringLiteral("thine heart. Trust: thine heart. Keep thine heart.");
    const HighlightSpan first { 1, 0, 17, QStringLiteral("thine heart. Trus") };
    const HighlightSpan second { 1, 6, 14, QStringLiteral("heart. Trust: ") };
    const HighlightSpan last { 1, 38, 11, QStringLiteral("thine heart") };
    const QString moved = QStringLiteral("Amen. ") + text;
    const auto a = placeSpan(first, &moved);
    const auto b = placeSpan(second, &moved);
    const auto c = placeSpan(last, &moved);
    QVERIFY(a && b && c);
    QCOMPARE(a->start, 6);
    QCOMPARE(b->start, 12);
    QCOMPARE(a->start + a->length > b->start, true); // still overlapping
    QCOMPARE(c->start, 44); // the third "thine heart", not the first
    QCOMPARE(moved.mid(c->start, c->length), QStringLiteral("thine heart"));

    // Hostile stored places: the quote is still looked for.
    for (const int start : { -5, 1 << 30 }) {
        const HighlightSpan odd { 1, start, -3, QStringLiteral("Keep") };
        const auto placed = placeSpan(odd, &text);
        QVERIFY(placed);
        QCOMPARE(text.mid(placed->start, placed->length), QStringLiteral("Keep"));
    }
    QVERIFY(!placeSpan({ 1, 0, 0, QString() }, &text));
}

QTEST_MAIN(TestAnchoring)
#include "test_anchoring.moc"
