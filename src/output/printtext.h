#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPlainTextEdit;

namespace tessaly {

class Printer;
struct PrintSetup;

// Prints each text through the print window as one page (clipped where it does not fit), all
// in one job, with what the print dialog just shown set up. Returns an error text, empty on
// success. `marks`, when given, draws over each text once it is in the print box (text i).
QString printTexts(const QStringList& texts, const PrintSetup& setup, Printer& printer,
    const std::function<void(QPlainTextEdit&, int)>& marks = {});

// Prints each text from the top of a new sheet, flowing over as many sheets as it needs, all in
// one job. Returns an error text, empty on success.
QString printFlowingTexts(const QStringList& texts, const PrintSetup& setup, Printer& printer);

inline QString printText(const QString& text, const PrintSetup& setup, Printer& printer)
{
    return printTexts(QStringList { text }, setup, printer);
}

} // namespace tessaly
