#pragma once

#include <QString>

namespace tessaly {

class Printer;

// Prints one text through the print window as one page (clipped where it does not fit).
// copies comes from the print dialog shown just before. Returns an error text, empty on success.
QString printText(const QString& text, int copies, Printer& printer);

} // namespace tessaly
