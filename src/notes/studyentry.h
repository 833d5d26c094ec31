#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// One line of the highlights and topics list and its export: a highlight, or a section the
// reader gave topics.
struct StudyEntry {
    enum class Kind { Highlight, Section };

    Kind kind = Kind::Section;
    qint64 section = 0; // the section a highlight begins in
    qint64 page = 0;
    QString heading; // the label of the heading the section falls under, or empty
    int start = 0; // where a highlight begins in that section's text
    int length = 0; // of its first span
    QString quote; // the highlight's quoted text, or the section's text
    int colour = -1; // a highlight's colour; -1 for a section
    QString colourName;
    QStringList topics;
    QString note; // a highlight's comment, or the section's note
    QString highlightId;
    bool placed = true; // false: the highlight's text is no longer found in the book

    bool isHighlight() const { return kind == Kind::Highlight; }
};

} // namespace tessaly
