#pragma once

#include "formats/booksource.h"
#include "formats/sectionrows.h"

#include <QString>
#include <utility>
#include <vector>

namespace tessaly::test {

// A book held in memory, for tests over many generated rows; its one write, the note, always
// succeeds.
class MemoryBook final : public BookSource {
public:
    explicit MemoryBook(std::vector<SectionRecord> rows)
        : m_rows(std::move(rows))
    {
    }
    QString path() const override { return QStringLiteral("memory"); }
    BookFormat format() const override { return BookFormat::Sqlite; }
    SectionRows loadRows() override { return SectionRows::fromRecords(m_rows); }
    QStringList headingTitles() override { return {}; }
    NoteWrite writeNote(qint64, const QString&) override { return NoteWrite::written(); }

private:
    std::vector<SectionRecord> m_rows;
};

inline bool sameRecord(const SectionRecord& a, const SectionRecord& b)
{
    return a.id == b.id && a.page == b.page && a.roman == b.roman && a.body == b.body
        && a.note == b.note;
}

// Empty when both hold the same rows in the same order, else where they first differ.
inline QString rowsDiffer(const SectionRows& got, const SectionRows& expected)
{
    if (got.size() != expected.size())
        return QStringLiteral("%1 rows, expected %2").arg(got.size()).arg(expected.size());
    for (std::size_t row = 0; row < got.size(); ++row) {
        if (!sameRecord(got.record(row), expected.record(row)))
            return QStringLiteral("row %1 (ID %2) differs").arg(row).arg(expected.id(row));
    }
    return {};
}

} // namespace tessaly::test
