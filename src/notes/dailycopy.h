#pragma once

#include <QDate>
#include <QString>

namespace tessaly {

class BookStudy;
class DataControl;
struct DisplaySettings;

// How many daily copies of a book's notes are kept: the newest, a week of them.
inline constexpr int kKeptDailyCopies = 7;

// <per-user data folder>/orvane/daily/<the book's name and a key of its place>: one folder a
// book, so that the copies of two books never crowd each other out.
QString dailyCopyFolder(const QString& bookPath);

// What a daily copy holds of the notes: every note of the open book as the CSV export of All
// Notes writes it, so that File > Import Notes... reads it back.
QString dailyCopyContents(const DataControl& book);

// Once a day: writes notes-<day>.csv into the book's folder of daily copies unless that day has
// one, and beside it, given the study and the settings, highlights-<day>.csv (the highlights and
// topics as the list of highlights and topics exports them to CSV, colours by the reader's
// names) and plan-<day>.csv (the reading plan); then removes all but the newest
// kKeptDailyCopies of each. Empty when done (or nothing was due), else the reason. What the book
// has none of makes no file; a part whose day is copied already is not made again.
QString writeDailyCopy(const DataControl& book, const QDate& day = QDate::currentDate(),
    const QString& folder = QString(), const BookStudy* study = nullptr,
    const DisplaySettings* settings = nullptr);

} // namespace tessaly
