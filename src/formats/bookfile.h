#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

inline constexpr auto kBookFileName = "orvane.mdb";

// True when the file can be opened for reading, or exists but reading it is refused.
bool fileExists(const QString& path);

// The candidates in search order for this platform.
QStringList databaseCandidates(const QString& programDir);

// First candidate that fileExists; empty when none.
QString locateDatabase(const QString& programDir);

// "Unable to find: orvane.mdb\r\n\r\nPlease make sure it is in the same directory as this program."
QString databaseMissingMessage();

} // namespace tessaly
