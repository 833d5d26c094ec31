#pragma once

#include <QDate>
#include <QString>
#include <vector>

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

// What else the reader keeps for the book, each a file of its own in the day's copy: the
// highlights and topics as the list of highlights and topics exports them to CSV (colours by
// the reader's names), and the reading plan as CSV. Empty contents for what the book has none of.
struct DailyCopyPart {
    QString name; // the files' names begin with it: <name>-<day>.csv
    QString contents;
};
std::vector<DailyCopyPart> dailyCopyParts(
    const DataControl& book, const BookStudy* study, const DisplaySettings* settings);

// Once a day: writes notes-<day>.csv (and highlights-, plan- for what the book has of them, given
// the study and the settings) into the book's folder of daily copies unless that day has one,
// then removes all but the newest kKeptDailyCopies of each. Empty when done (or nothing was due),
// else the reason. What the book has none of makes no file.
QString writeDailyCopy(const DataControl& book, const QDate& day = QDate::currentDate(),
    const QString& folder = QString(), const BookStudy* study = nullptr,
    const DisplaySettings* settings = nullptr);

} // namespace tessaly
