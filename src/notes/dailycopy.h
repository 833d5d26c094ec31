#pragma once

#include <QDate>
#include <QString>

namespace tessaly {

class DataControl;

// How many daily copies of a book's notes are kept: the newest, a week of them.
inline constexpr int kKeptDailyCopies = 7;

// <per-user data folder>/orvane/daily/<the book's name and a key of its place>: one folder a
// book, so that the copies of two books never crowd each other out.
QString dailyCopyFolder(const QString& bookPath);

// What a daily copy holds: every note of the open book as the CSV export of All Notes writes
// it, so that File > Import Notes... reads it back. Highlights and topics join it here once the
// book keeps them.
QString dailyCopyContents(const DataControl& book);

// Once a day: writes notes-<day>.csv into the book's folder of daily copies unless that day has
// one, then removes all but the newest kKeptDailyCopies. Empty when done (or nothing was due),
// else the reason. A book without notes makes no copy.
QString writeDailyCopy(const DataControl& book, const QDate& day = QDate::currentDate(),
    const QString& folder = QString());

} // namespace tessaly
