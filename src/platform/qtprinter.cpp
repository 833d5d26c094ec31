#include "platform/printerselection.h"
#include "platform/qtservices.h"

#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWidget>

#include <utility>

namespace tessaly {

QtPrinter::QtPrinter(QString outputFile)
    : m_outputFile(std::move(outputFile))
{
}

QString QtPrinter::printWidget(QWidget& widget, int copies, PageOrientation orientation)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_outputFile);
    } else if (!detail::selectedPrinterName().isEmpty()) {
        printer.setPrinterName(detail::selectedPrinterName());
    }
    if (!printer.isValid())
        return QStringLiteral("No printer is available.");
    printer.setCopyCount(std::max(1, copies));
    printer.setPageOrientation(orientation == PageOrientation::Landscape
            ? QPageLayout::Landscape
            : QPageLayout::Portrait);

    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("The printer could not be started.");

    // The window goes on paper at the size it has on screen, from the top-left corner of the
    // printable area; what does not fit on the page is cut off. Painting straight onto a
    // printer would turn the window into one bitmap; recorded first, its text stays text
    // (sharp on paper, and findable in a PDF).
    QPicture picture;
    {
        QPainter recorder(&picture);
        widget.render(&recorder);
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.setClipRect(QRect(QPoint(0, 0), page.size()));
    picture.play(&painter);

    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("The page could not be printed.");
    return QString();
}

} // namespace tessaly
