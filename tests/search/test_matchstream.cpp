#include "model/datacontrol.h"
#include "reading/matchlist.h"
#include "searchfixture.h"
#include "support/fixturebook.h"

#include <QtTest>
#include <set>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Enough rows that a list made of them comes in several parts; every third has a heading, and
// "lamb" stands in one verse of seven.
std::vector<FixtureRow> verses(int count)
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= count; ++id) {
        FixtureRow r = row(id, 1 + id / 12,
            id % 7 == 0 ? QStringLiteral("Verse %1: the Lamb of the flock, the lamb.").arg(id)
                        : QStringLiteral("Verse %1: the word and then the deed.").arg(id));
        if (id % 3 == 1)
            r.roman = QStringLiteral("Part %1").arg(id);
        rows.push_back(r);
    }
    return rows;
}

QString placeOf(const MatchPlace& p)
{
    return QStringLiteral("%1@%2+%3 r%4 h%5")
        .arg(p.id)
        .arg(p.start)
        .arg(p.length)
        .arg(p.row)
        .arg(p.headingRow);
}

// Every hit found one row at a time, as the page's find finds them.
QStringList expectedPlaces(
    const Recordset& rs, const QString& needle, bool wholeWord, MatchMode mode)
{
    QStringList out;
    qint32 heading = -1;
    for (qint64 at = 0; at < rs.recordCount(); ++at) {
        const SectionRecord r = rs.rowAt(at);
        if (!r.roman.value_or(QString()).trimmed().isEmpty())
            heading = qint32(at);
        const QString body = r.body.value_or(QString());
        for (TextHit hit = findHit(body, needle, 0, wholeWord, mode); hit.found();
             hit = findHit(body, needle, hit.start + std::max(hit.length, 1), wholeWord, mode))
            out << placeOf({ r.id, qint32(at), qint32(hit.start), qint32(hit.length), heading });
    }
    return out;
}

} // namespace

class TestMatchStream : public QObject {
    Q_OBJECT

private:
    FixtureBook book;
    QString path;

    std::unique_ptr<DataControl> open(const RecordSource& source = RecordSource())
    {
        auto data = std::make_unique<DataControl>();
        data->setDatabaseName(path);
        data->setRecordSource(source);
        data->refresh();
        return data;
    }

private Q_SLOTS:
    void initTestCase() { path = book.write(verses(20000)); }

    // However the parts fall, they are the whole list in reading order, a row's hits never
    // split between two, and the first comes as soon as a row holds a hit.
    void thePartsMakeTheWholeList_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<bool>("query");
        QTest::newRow("common, any part") << QStringLiteral("the") << false << true << false;
        QTest::newRow("common, whole word, exact")
            << QStringLiteral("the") << true << false << false;
        QTest::newRow("one row in seven") << QStringLiteral("lamb") << false << true << false;
        QTest::newRow("within a query") << QStringLiteral("lamb") << true << true << true;
        QTest::newRow("nowhere") << QStringLiteral("zarathustra") << false << true << false;
    }
    void thePartsMakeTheWholeList()
    {
        QFETCH(QString, needle);
        QFETCH(bool, wholeWord);
        QFETCH(bool, folded);
        QFETCH(bool, query);
        const MatchMode mode = folded ? MatchMode::Folded : MatchMode::Exact;
        const auto data = open(query
                ? RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*flock*")))
                : RecordSource());
        const Recordset& rs = data->recordset();
        const QStringList expected = expectedPlaces(rs, needle, wholeWord, mode);

        std::vector<MatchList> parts;
        QVERIFY(streamMatches(rs.snapshot(), needle, wholeWord, mode, {},
            [&parts](MatchList&& part) { parts.push_back(std::move(part)); }));
        QStringList got;
        qint64 sections = 0;
        std::set<qint32> rows;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            QVERIFY(!parts[i].hits.empty());
            if (i > 0)
                QVERIFY(parts[i].hits.front().row > parts[i - 1].hits.back().row);
            for (const MatchPlace& p : parts[i].hits) {
                got << placeOf(p);
                rows.insert(p.row);
            }
            sections += parts[i].sections;
        }
        QCOMPARE(got, expected);
        QCOMPARE(sections, qint64(rows.size()));
        if (!parts.empty()) {
            const qint32 firstRow = parts.front().hits.front().row;
            QVERIFY(std::all_of(parts.front().hits.begin(), parts.front().hits.end(),
                [firstRow](const MatchPlace& p) { return p.row == firstRow; }));
        }
        const MatchList whole = collectMatches(rs, needle, wholeWord, mode);
        QCOMPARE(qsizetype(whole.hits.size()), expected.size());
        QCOMPARE(whole.sections, sections);
    }

    // Asked to stop, it hands over nothing more; the request is seen at the next row.
    void stopsWhenAsked()
    {
        const auto data = open();
        std::stop_source stop;
        std::vector<MatchList> parts;
        QVERIFY(!streamMatches(data->recordset().snapshot(), QStringLiteral("the"), false,
            MatchMode::Folded, stop.get_token(), [&](MatchList&& part) {
                parts.push_back(std::move(part));
                stop.request_stop();
            }));
        QCOMPARE(parts.size(), std::size_t(1));
        QCOMPARE(placeOf(parts.front().hits.front()), QStringLiteral("1@9+3 r0 h0"));
        QCOMPARE(parts.front().hits.size(), std::size_t(3)); // "the", "then", "the"
    }

    // The rows taken stay readable when the set they came from is gone: a query replaces it,
    // and the window that read it may close while a list is still being made of them.
    void aSnapshotOutlivesItsRecordset()
    {
        auto data
            = open(RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*lamb*"))));
        const QStringList expected
            = expectedPlaces(data->recordset(), QStringLiteral("flock"), false, MatchMode::Folded);
        const RowsSnapshot rows = data->recordset().snapshot();
        data->setRecordSource(RecordSource());
        data->refresh();
        data.reset();
        QStringList got;
        QVERIFY(streamMatches(
            rows, QStringLiteral("flock"), false, MatchMode::Folded, {}, [&got](MatchList&& part) {
                for (const MatchPlace& p : part.hits)
                    got << placeOf(p);
            }));
        QCOMPARE(got.size(), qsizetype(20000 / 7));
        QCOMPARE(got, expected);
    }
};

QTEST_MAIN(TestMatchStream)
#include "test_matchstream.moc"
