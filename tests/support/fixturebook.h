#pragma once

#include "formats/sectionrecord.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace tessaly::test {

using FixtureRow = SectionRecord;

// Writes a book file in the shipped SQLite format into a temporary folder.
class FixtureBook {
public:
    FixtureBook();
    // Rows are written as given; headings empty means no tblHeadings table at all.
    QString write(const std::vector<FixtureRow>& rows, const QStringList& headings = {},
        const QString& fileName = QStringLiteral("orvane.mdb"));

    // A book like the sample: section 1 "Tessaly" on page 1, then `sections` numbered sections
    // "Section N body." spread over pages 1 to 76, heading labels "I".."XIX" at regular places,
    // twenty heading titles. Notes empty (Null). The numbered sections have IDs 2.. and the body
    // "Section <ID> body."; every page 1..76 holds at least one section when sections >= 76.
    QString writeSampleLike(int sections = 200);
    static std::vector<FixtureRow> sampleLikeRows(int sections = 200);
    static QStringList sampleLikeHeadings();

    QString dir() const { return m_dir.path(); }

    // Reads a row's note straight from the file (nullopt for Null).
    static std::optional<QString> noteInFile(const QString& path, qint64 id);

private:
    QTemporaryDir m_dir;
};

} // namespace tessaly::test
