#include "platform/qtservices.h"
#include "support/testservices.h"

#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace tessaly;
using tessaly::test::pdfInfo;
using tessaly::test::pdfPages;

namespace {

// Width and height of the first page in points.
QSizeF pageSize(const QString& pdf)
{
    const auto match
        = QRegularExpression(u"([0-9.]+) x ([0-9.]+)"_s).match(pdfInfo(pdf, u"Page size"_s));
    if (!match.hasMatch())
        return QSizeF();
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

// A printer set up as the print dialog leaves it when the reader picks "Print to File (PDF)".
std::shared_ptr<QPrinter> pdfPrinter(const QString& file)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

} // namespace

class TestQtPrinter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Destination, page size, orientation, colour mode and copies are the dialog's; each page
    // is the image of the widget handed over for it.
    void printsOnThePrinterTheDialogSetUp()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel;
        layout->addWidget(label);
        auto* edit = new QTextEdit;
        edit->setPlainText(u"she uttereth her voice"_s);
        layout->addWidget(edit);
        window.resize(500, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTemporaryDir dir;
        const QString file = dir.filePath(u"chosen.pdf"_s);
        PrintSetup setup { 2, PageOrientation::Landscape, pdfPrinter(file) };
        setup.printer->setPageSize(QPageSize(QPageSize::A5));
        setup.printer->setPageOrientation(QPageLayout::Landscape);
        setup.printer->setColorMode(QPrinter::GrayScale);
        setup.printer->setCopyCount(2);
        const QStringList words { u"Wisdom crieth without"_s, u"she standeth in the top"_s };
        QList<int> asked;
        const QString error = QtPrinter().printPages(setup, 2, [&](int i) -> QWidget& {
            asked.append(i);
            label->setText(words.at(i));
            return window;
        });
        QCOMPARE(error, QString());
        QCOMPARE(asked, (QList<int> { 0, 1 }));
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(pages[i].contains(words[i]), qPrintable(pages[i]));
            QVERIFY(pages[i].contains(u"she uttereth her voice"_s));
        }
        QVERIFY(!pages[0].contains(words[1]));
        // A5 landscape: 595 x 420 points.
        const QSizeF size = pageSize(file);
        QVERIFY2(qAbs(size.width() - 595) < 2 && qAbs(size.height() - 420) < 2,
            qPrintable(pdfInfo(file, u"Page size"_s)));
        QCOMPARE(setup.printer->colorMode(), QPrinter::GrayScale);
        QCOMPARE(setup.printer->copyCount(), 2);
    }

    // A window wider than the paper is cut at the page edge, not shrunk.
    void keepsScreenSizeAndClips()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label
            = new QLabel(u"Left words"_s + QString(400, QLatin1Char(' ')) + u"Far right words"_s);
        layout->addWidget(label);
        window.resize(label->sizeHint().width() + 40, 80);
        QVERIFY(window.width() > 1200);

        QTemporaryDir dir;
        const QString file = dir.filePath(u"wide.pdf"_s);
        const PrintSetup setup { 1, PageOrientation::Portrait, pdfPrinter(file) };
        QCOMPARE(
            QtPrinter().printPages(setup, 1, [&](int) -> QWidget& { return window; }), QString());
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(u"Left words"_s));
        QVERIFY2(!pages[0].contains(u"Far right words"_s), qPrintable(pages[0]));
        const QSizeF portrait = pageSize(file);
        QVERIFY(portrait.height() > portrait.width());
    }

    // The job's title is the PDF's; the dialog's printer, kept from one print to the next, does
    // not carry it over to a job that has none.
    void theTitleIsEachJobsOwn()
    {
        QTemporaryDir dir;
        QLabel label(u"x"_s);
        const auto printer = pdfPrinter(dir.filePath(u"titled.pdf"_s));
        PrintSetup setup { 1, PageOrientation::Portrait, printer };
        setup.title = u"Tessaly - Section: I  pp.1-4 \u00e1"_s;
        QCOMPARE(
            QtPrinter().printPages(setup, 1, [&](int) -> QWidget& { return label; }), QString());
        QCOMPARE(pdfInfo(dir.filePath(u"titled.pdf"_s), u"Title"_s), setup.title);

        printer->setOutputFileName(dir.filePath(u"untitled.pdf"_s));
        setup.title.clear();
        QCOMPARE(
            QtPrinter().printPages(setup, 1, [&](int) -> QWidget& { return label; }), QString());
        QCOMPARE(pdfInfo(dir.filePath(u"untitled.pdf"_s), u"Title"_s), QString());
    }

    void unwritableFileIsNamedInTheError()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath(u"plain"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QLabel label(u"x"_s);
        const QString file = dir.filePath(u"plain/out.pdf"_s);
        const PrintSetup setup { 1, PageOrientation::Portrait, pdfPrinter(file) };
        const QString error
            = QtPrinter().printPages(setup, 1, [&](int) -> QWidget& { return label; });
        QCOMPARE(error, u"The file "_s + file + u" could not be written."_s);
    }
};

QTEST_MAIN(TestQtPrinter)
#include "test_qtprinter.moc"
