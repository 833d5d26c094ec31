#pragma once

#include <QString>

namespace tessaly::detail {

// The printer the reader picked in the last print dialog; printing follows that choice, as the
// print dialog of the desktop sets the printer the program prints to.
QString& selectedPrinterName();

} // namespace tessaly::detail
