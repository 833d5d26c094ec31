#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

inline constexpr auto kBookFileName = "orvane.mdb";

// True when the file can be opened for reading, or exists but reading it is refused.
bool fileExists(const QString& path);

// The candidates in search order for this platform: elsewhere than on Windows, $XDG_DATA_HOME
// (~/.local/share) and each of $XDG_DATA_DIRS (/usr/local/share:/usr/share), then the folders
// around the program.
QStringList databaseCandidates(const QString& programDir);

// First candidate that fileExists; empty when none.
QString locateDatabase(const QString& programDir);

// "Unable to find: orvane.mdb\r\n\r\nPlease make sure it is in the same directory as this program."
QString databaseMissingMessage();

} // namespace tessaly
