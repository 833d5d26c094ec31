#include "platform/qtservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace tessaly {

namespace {

    std::shared_ptr<QPrinter> defaultPrinter(const PrintSetup& setup)
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setCopyCount(std::max(1, setup.copies));
        printer->setPageOrientation(setup.orientation == PageOrientation::Landscape
                ? QPageLayout::Landscape
                : QPageLayout::Portrait);
        return printer;
    }

    QString startFailure(const QPrinter& printer)
    {
        // Without a printer, Qt falls back to a PDF file that nobody named.
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
            return QCoreApplication::translate("tessaly::QtPrinter", "No printer is available.");
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            return QCoreApplication::translate(
                "tessaly::QtPrinter", "The file %1 could not be written.")
                .arg(QDir::toNativeSeparators(printer.outputFileName()));
        }
        return QCoreApplication::translate(
            "tessaly::QtPrinter", "The printer could not be started.");
    }

    // The window goes on paper at the size it has on screen, from the top-left corner of the
    // printable area; what does not fit on the page is cut off. Painting straight onto a printer
    // would turn the window into one bitmap; recorded first, its text stays text (sharp on paper,
    // and findable in a PDF).
    void drawWidget(QPainter& painter, const QPrinter& printer, QWidget& widget)
    {
        QPicture picture;
        {
            QPainter recorder(&picture);
            widget.render(&recorder);
        }
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        painter.save();
        painter.setClipRect(QRect(QPoint(0, 0), page.size()));
        picture.play(&painter);
        painter.restore();
    }

} // namespace

QString QtPrinter::printPages(
    const PrintSetup& setup, int pageCount, const std::function<QWidget&(int)>& page)
{
    const std::shared_ptr<QPrinter> printer = setup.printer ? setup.printer : defaultPrinter(setup);
    if (!printer->isValid())
        return QCoreApplication::translate("tessaly::QtPrinter", "No printer is available.");
    // Set for every job: the dialog's printer is kept from one print to the next.
    printer->setDocName(setup.title);

    QPainter painter;
    if (!painter.begin(printer.get()))
        return startFailure(*printer);
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0 && !printer->newPage()) {
            painter.end();
            return QCoreApplication::translate(
                "tessaly::QtPrinter", "The page could not be printed.");
        }
        drawWidget(painter, *printer, page(i));
    }
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return QCoreApplication::translate("tessaly::QtPrinter", "The page could not be printed.");
    return QString();
}

} // namespace tessaly
