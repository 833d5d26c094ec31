#include "platform/qtservices.h"
#include "support/testservices.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace tessaly;
using tessaly::test::PdfPrinter;
using tessaly::test::pdfText;

namespace {

// Width and height of the first page in points, from pdfinfo.
QSizeF pageSize(const QString& pdf)
{
    QProcess process;
    process.start(u"pdfinfo"_s, { pdf });
    if (!process.waitForFinished(30000))
        return QSizeF();
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const auto match
        = QRegularExpression(u"Page size:\\s+([0-9.]+) x ([0-9.]+)"_s).match(info);
    if (!match.hasMatch())
        return QSizeF();
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

} // namespace

class TestQtPrinter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsTheWidgetsText()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(u"Wisdom crieth without"_s));
        auto* edit = new QTextEdit;
        edit->setPlainText(u"she uttereth her voice"_s);
        layout->addWidget(edit);
        window.resize(500, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        PdfPrinter printer;
        QCOMPARE(printer.printWidget(window, 3, PageOrientation::Portrait), QString());
        QCOMPARE(printer.files.size(), 1);
        QCOMPARE(printer.copies, QList<int> { 3 });
        const QString text = pdfText(printer.files.at(0));
        QVERIFY2(text.contains(u"Wisdom crieth without"_s), qPrintable(text));
        QVERIFY(text.contains(u"she uttereth her voice"_s));
        const QSizeF portrait = pageSize(printer.files.at(0));
        QVERIFY(portrait.height() > portrait.width());

        QCOMPARE(printer.printWidget(window, 1, PageOrientation::Landscape), QString());
        QCOMPARE(printer.files.size(), 2);
        QCOMPARE(printer.orientations,
            (QList<PageOrientation> { PageOrientation::Portrait, PageOrientation::Landscape }));
        const QSizeF landscape = pageSize(printer.files.at(1));
        QVERIFY(landscape.width() > landscape.height());
        QVERIFY(pdfText(printer.files.at(1)).contains(u"Wisdom crieth without"_s));
    }

    // A window wider than the paper is cut at the page edge, not shrunk.
    void keepsScreenSizeAndClips()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(u"Left words"_s + QString(400, QLatin1Char(' ')) + u"Far right words"_s);
        layout->addWidget(label);
        window.resize(label->sizeHint().width() + 40, 80);
        QVERIFY(window.width() > 1200);

        PdfPrinter printer;
        QCOMPARE(printer.printWidget(window, 1, PageOrientation::Portrait), QString());
        const QString text = pdfText(printer.files.at(0));
        QVERIFY(text.contains(u"Left words"_s));
        QVERIFY2(!text.contains(u"Far right words"_s), qPrintable(text));
    }

    void unwritableOutputIsAnError()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath(u"plain"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QLabel label(u"x"_s);
        QtPrinter printer(dir.filePath(u"plain/out.pdf"_s));
        QVERIFY(!printer.printWidget(label, 1, PageOrientation::Portrait).isEmpty());
    }
};

QTEST_MAIN(TestQtPrinter)
#include "test_qtprinter.moc"
