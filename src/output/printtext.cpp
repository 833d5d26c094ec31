#include "output/printtext.h"

#include "output/frmprint.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>

namespace tessaly {

QString printText(const QString& text, int copies, Printer& printer)
{
    QPointer<FrmPrint> window = new FrmPrint;
    window->txtPrint->setPlainText(text);
    window->show();
    // The image is taken from what the window has painted.
    QCoreApplication::processEvents();

    const QString error = printer.printWidget(*window, copies, PageOrientation::Portrait);
    if (window)
        window->close();
    return error;
}

} // namespace tessaly
