#include "book/datacontrol.h"
#include "book/recordset.h"
#include "support/fixturebook.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessaly;
using tessaly::test::FixtureBook;
using tessaly::test::FixtureRow;

namespace {

Criterion bodyLike(const char* pattern) { return Criterion::like(Field::Body, QString::fromUtf8(pattern)); }

std::vector<FixtureRow> tenRows()
{
    std::vector<FixtureRow> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back({ i * 10, (i + 1) / 2, std::nullopt,
            QStringLiteral("row %1 %2").arg(i).arg(i % 3 == 0 ? QStringLiteral("faith") : QStringLiteral("hope")),
            std::nullopt });
    return rows;
}

} // namespace

class TestRecordset final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnFirstRow();
};

void TestRecordset::opensOnFirstRow()
{
    FixtureBook book;
    DataControl data;
    data.setDatabaseName(book.write(tenRows()));
    QSignalSpy repositioned(&data, &DataControl::repositioned);
    data.refresh();
    QCOMPARE(repositioned.count(), 1);
    Recordset& rs = data.recordset();
    QCOMPARE(rs.current().id, 10);
    QCOMPARE(rs.recordCount(), 10);
    rs.findNext(bodyLike("*faith*"));
    QVERIFY(!rs.noMatch());
    QCOMPARE(rs.current().id, 30);
    rs.findLast(bodyLike("*FAITH*"));
    QCOMPARE(rs.current().id, 90);
    rs.findPrevious(bodyLike("*faith*"));
    QCOMPARE(rs.current().id, 60);
}

QTEST_MAIN(TestRecordset)
#include "test_recordset.moc"
