#pragma once

#include <QString>

namespace tessaly {

struct AppState;
struct Services;

inline const QString kPageBreakMarker = QStringLiteral(
    "---------INSERT PAGE BEARK HERE (HIGHLIGHT THIS LINE AND PRESS CTRL+ENTER)---------");

// Each writing, an empty line, the marker line and another empty line; CR LF line ends.
QString feastFileText(const AppState& state);

// Prints each chosen writing as one page, in order, as one job named for the feast.
void printFeastWritings(AppState& state, Services& services, const QString& feast);
// Asks for a file and writes the writings to it; tells the reader where it went. The book file
// itself is refused. The file proposed is named for the feast ("The Feast of Splendor.txt").
void saveFeastWritings(
    AppState& state, Services& services, const QString& feast, const QString& bookPath);

} // namespace tessaly
