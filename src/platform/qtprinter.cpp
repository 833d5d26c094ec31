#include "platform/printerselection.h"
#include "platform/qtservices.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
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
    // printable area; what does not fit on the page is cut off. Rendering (rather than pasting
    // a screen grab) keeps the text as text, sharp on paper.
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    const double screenDpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double screenDpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.setClipRect(QRect(QPoint(0, 0), page.size()));
    painter.scale(printer.logicalDpiX() / screenDpiX, printer.logicalDpiY() / screenDpiY);
    widget.render(&painter);

    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("The page could not be printed.");
    return QString();
}

} // namespace tessaly
