#include "output/printtext.h"

#include "output/frmprint.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <memory>

namespace tessaly {

QString printTexts(const QStringList& texts, const PrintSetup& setup, Printer& printer,
    const std::function<void(QPlainTextEdit&, int)>& marks)
{
    if (texts.isEmpty())
        return QString();
    // Owned here, not deleted on close: a window manager may close it while it is printed.
    const auto window = std::make_unique<FrmPrint>();
    window->show();
    return printer.printPages(setup, static_cast<int>(texts.size()), [&](int i) -> QWidget& {
        window->txtPrint->setPlainText(texts.at(i));
        if (marks)
            marks(*window->txtPrint, i);
        // The image is taken from what the window has painted.
        QCoreApplication::processEvents();
        return *window;
    });
}

namespace {

    // The text cut where the print box is full, each piece one sheet.
    QStringList sheetsOf(PrintBox& box, const QString& text)
    {
        QStringList sheets;
        box.setPlainText(text);
        QString rest = box.toPlainText();
        for (;;) {
            box.setPlainText(rest);
            int cut = box.firstHiddenOffset();
            // A line taller than the box is printed cut off rather than never.
            if (cut <= 0 || cut >= rest.size()) {
                sheets << rest;
                return sheets;
            }
            sheets << rest.left(cut);
            rest = rest.mid(cut);
        }
    }

} // namespace

QString printFlowingTexts(const QStringList& texts, const PrintSetup& setup, Printer& printer)
{
    if (texts.isEmpty())
        return QString();
    const auto window = std::make_unique<FrmPrint>();
    // Shown first, so the box has its size when the text is laid out.
    window->show();
    QStringList sheets;
    for (const QString& text : texts)
        sheets << sheetsOf(*window->txtPrint, text);
    return printer.printPages(setup, static_cast<int>(sheets.size()), [&](int i) -> QWidget& {
        window->txtPrint->setPlainText(sheets.at(i));
        QCoreApplication::processEvents();
        return *window;
    });
}

} // namespace tessaly
