#include "searchfixture.h"

#include "reading/headerline.h"
#include "search/frmheaders.h"
#include "support/windowpart.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QString longBody(qint64 id)
{
    return QStringLiteral("  Section %1 says more than seventy characters, so that the line of the index "
                          "has to cut it short.  ")
        .arg(id);
}

// Sections two or three a page; section 19 (page 7) is short; twelve even ones hold "statute".
std::vector<FixtureRow> headerRows(int count = 40)
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= count; ++id) {
        QString body = longBody(id);
        if (id == 19)
            body = QStringLiteral(" Short. ");
        else if (id % 2 == 0 && id <= 26 && id != 18)
            body = QStringLiteral("Keep my statute %1, ").arg(id) + body;
        rows.push_back(row(id, 1 + id / 3, body));
    }
    rows[0].roman = QStringLiteral("Tessaly");
    return rows;
}

} // namespace

class TestHeaders : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SearchWindow> w;

    FrmMain& main() { return *w->main; }

    FrmHeaders* openByButton()
    {
        QTest::mouseClick(main().findChild<QPushButton*>(QStringLiteral("cmdGoTo")), Qt::LeftButton);
        return shown();
    }
    FrmHeaders* shown()
    {
        auto* headers = main().findChild<FrmHeaders*>(QStringLiteral("frmHeaders"));
        if (!headers || !QTest::qWaitForWindowExposed(headers))
            return nullptr;
        return headers;
    }
    static QListWidget* list(FrmHeaders& h) { return h.findChild<QListWidget*>(QStringLiteral("lstAll")); }
    static QStringList lines(FrmHeaders& h)
    {
        QStringList out;
        for (int i = 0; i < list(h)->count(); ++i)
            out << list(h)->item(i)->text();
        return out;
    }
    void closeAndSettle(FrmHeaders* h)
    {
        QPointer<FrmHeaders> guard(h);
        if (guard)
            guard->close();
        SearchWindow::settle();
    }

private Q_SLOTS:
    void cleanup()
    {
        w.reset();
        SearchWindow::settle();
    }

    void lineFormat_data()
    {
        QTest::addColumn<qint64>("page");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("line");
        QTest::newRow("short body") << qint64(7) << QStringLiteral("  Short. ") << QStringLiteral(" Page: 7  Short....");
        QTest::newRow("empty body") << qint64(12) << QString() << QStringLiteral(" Page: 12  ...");
        const QString seventy = QString(70, u'x');
        QTest::newRow("cut at 70") << qint64(76) << (QStringLiteral(" ") + seventy + QStringLiteral("yz"))
                                   << (QStringLiteral(" Page: 76  ") + seventy + QStringLiteral("..."));
        QTest::newRow("exactly 70") << qint64(3) << seventy << (QStringLiteral(" Page: 3  ") + seventy + QStringLiteral("..."));
    }
    void lineFormat()
    {
        QFETCH(qint64, page);
        QFETCH(QString, body);
        QFETCH(QString, line);
        SectionRecord r;
        r.page = page;
        if (!body.isNull())
            r.body = body;
        QCOMPARE(headerLine(r), line);
    }

    void fromTheMiddleOfTheBook()
    {
        w = std::make_unique<SearchWindow>(headerRows());
        w->goToId(30);
        const QString page = part<TextBox>(main(), QStringLiteral("txtMain"))->text();
        const QString caption = main().windowTitle();
        FrmHeaders* h = openByButton();
        QVERIFY(h);
        QCOMPARE(h->windowTitle(), QStringLiteral("All headers from current page onward (11 displayed)"));
        const QStringList all = lines(*h);
        QCOMPARE(all.size(), 11);
        QCOMPARE(all.first(), QStringLiteral(" Page: 11  ") + longBody(30).trimmed().left(70) + QStringLiteral("..."));
        QCOMPARE(h->headerIds().front(), qint64(30));
        QCOMPARE(h->headerIds().back(), qint64(40));
        QCOMPARE(list(*h)->currentRow(), 0);
        QVERIFY(list(*h)->item(0)->isSelected());
        // The list left the reading position and the page as they were.
        QCOMPARE(w->currentId(), qint64(30));
        QCOMPARE(part<TextBox>(main(), QStringLiteral("txtMain"))->text(), page);
        QCOMPARE(main().windowTitle(), caption);
        QVERIFY(w->services.dialogs.messages.isEmpty());

        // Opening it again while it is open brings it forward without refilling.
        w->goToId(2);
        QCOMPARE(openByButton(), h);
        QCOMPARE(lines(*h).size(), 11);
        closeAndSettle(h);
    }

    void fromAQueryResultOfTwelve()
    {
        w = std::make_unique<SearchWindow>(headerRows());
        w->state.queryActive = true;
        main().data().setRecordSource(RecordSource::selection(Criterion::like(Field::Body, QStringLiteral("*statute*"))));
        main().data().refresh();
        for (int i = 0; i < 7; ++i)
            main().data().recordset().moveNext();
        const qint64 eighth = w->currentId();
        QCOMPARE(eighth, qint64(16));
        w->services.dialogs.clear();

        part<QAction>(main(), QStringLiteral("mnuView_1"))->trigger();
        FrmHeaders* h = shown();
        QVERIFY(h);
        QCOMPARE(h->windowTitle(), QStringLiteral("Headers from your 'Query' (12 displayed)"));
        QCOMPARE(lines(*h).size(), 12);
        QCOMPARE(h->headerIds().front(), qint64(2));
        QCOMPARE(h->headerIds().back(), qint64(26));
        QCOMPARE(w->currentId(), eighth);
        closeAndSettle(h);
    }

    void cutAtFiveHundred()
    {
        w = std::make_unique<SearchWindow>(headerRows(620));
        FrmHeaders* h = openByButton();
        QVERIFY(h);
        QCOMPARE(lines(*h).size(), 500);
        QCOMPARE(h->windowTitle(), QStringLiteral("All headers from current page onward (500 displayed)"));
        QVERIFY(h->findChild<QGroupBox*>(QStringLiteral("famHidden"))->title().contains(
            QStringLiteral("Only 500 headers can be shown")));
        QCOMPARE(h->headerIds().back(), qint64(500));
        QCOMPARE(w->currentId(), qint64(1));
        closeAndSettle(h);

        // Exactly 500 left: nothing was cut, so no notice.
        w->goToId(121);
        h = openByButton();
        QVERIFY(h);
        QCOMPARE(lines(*h).size(), 500);
        QCOMPARE(h->findChild<QGroupBox*>(QStringLiteral("famHidden"))->title(),
            QStringLiteral("Double-Click the Paragraph to View"));
        closeAndSettle(h);
    }

    void shortBodyStillEndsInDots()
    {
        w = std::make_unique<SearchWindow>(headerRows());
        w->goToId(18);
        FrmHeaders* h = openByButton();
        QVERIFY(h);
        QCOMPARE(lines(*h).at(1), QStringLiteral(" Page: 7  Short...."));
        closeAndSettle(h);
    }

    void doubleClickTheFifthLine()
    {
        w = std::make_unique<SearchWindow>(headerRows());
        w->goToId(20);
        FrmHeaders* h = openByButton();
        QVERIFY(h);
        QPointer<FrmHeaders> guard(h);
        QListWidget* l = list(*h);
        const QRect rect = l->visualItemRect(l->item(4));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, rect.center());
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QCOMPARE(w->currentId(), qint64(24));
        QVERIFY(part<TextBox>(main(), QStringLiteral("txtMain"))->text().startsWith(*headerRows()[23].body));
        QVERIFY(w->services.dialogs.messages.isEmpty());
    }

    void enterGoAndClose()
    {
        w = std::make_unique<SearchWindow>(headerRows());
        FrmHeaders* h = openByButton();
        QVERIFY(h);
        QPointer<FrmHeaders> guard(h);
        list(*h)->setCurrentRow(2);
        QTest::keyClick(list(*h), Qt::Key_Return);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QCOMPARE(w->currentId(), qint64(3));

        h = openByButton();
        QVERIFY(h);
        guard = h;
        list(*h)->setCurrentRow(5);
        QTest::mouseClick(h->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QCOMPARE(w->currentId(), qint64(8));

        h = openByButton();
        QVERIFY(h);
        guard = h;
        list(*h)->setCurrentRow(5);
        QTest::mouseClick(h->findChild<QPushButton*>(QStringLiteral("cmdAll")), Qt::LeftButton);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QCOMPARE(w->currentId(), qint64(8));
    }

    // Enter on a focused "&Close" closes; it does not go to the selected line.
    void enterOnCloseCloses()
    {
        w = std::make_unique<SearchWindow>(headerRows());
        w->goToId(5);
        FrmHeaders* h = openByButton();
        QVERIFY(h);
        QVERIFY(SearchWindow::activate(*h));
        QPointer<FrmHeaders> guard(h);
        list(*h)->setCurrentRow(3);
        auto* close = h->findChild<QPushButton*>(QStringLiteral("cmdAll"));
        close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(close, Qt::Key_Return);
        SearchWindow::settle();
        QVERIFY(guard.isNull());
        QCOMPARE(w->currentId(), qint64(5));
    }

    void keepsItselfInFrontWithABeep()
    {
        w = std::make_unique<SearchWindow>(headerRows());
        FrmHeaders* h = openByButton();
        QVERIFY(h);
        QVERIFY(SearchWindow::activate(*h));
        main().activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return w->services.dialogs.beeps == 1; }, 2000));
        QVERIFY(QTest::qWaitFor([h] { return QApplication::activeWindow() == h; }, 2000));
        SearchWindow::settle();
        QCOMPARE(w->services.dialogs.beeps, 1);
        closeAndSettle(h);
    }
};

QTEST_MAIN(TestHeaders)
#include "test_headers.moc"
