#include "output/printtext.h"

#include "output/frmprint.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <memory>

namespace tessaly {

QString printTexts(const QStringList& texts, const PrintSetup& setup, Printer& printer)
{
    if (texts.isEmpty())
        return QString();
    // Owned here, not deleted on close: a window manager may close it while it is printed.
    const auto window = std::make_unique<FrmPrint>();
    window->show();
    return printer.printPages(setup, static_cast<int>(texts.size()), [&](int i) -> QWidget& {
        window->txtPrint->setPlainText(texts.at(i));
        // The image is taken from what the window has painted.
        QCoreApplication::processEvents();
        return *window;
    });
}

} // namespace tessaly
