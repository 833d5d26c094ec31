#include "book/bookdata.h"

#include "book/booksoundness.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

BookData::BookData(std::unique_ptr<BookSource> source)
    : m_source(std::move(source))
    , m_rows(m_source->loadRows())
    , m_headings(m_source->headingTitles())
{
    // A book whose rows cannot all be told apart would keep notes it can never write back.
    if (!m_rows.empty()) {
        BookFindings findings;
        checkSectionRows(m_rows, findings);
        if (!findings.errors.isEmpty())
            throw BookError(unsoundBookMessage(m_source->path(), findings.errors));
    }
    // Reading order is ascending ID, whatever order the source delivered.
    const auto byId = [](const SectionRecord& a, const SectionRecord& b) { return a.id < b.id; };
    if (!std::is_sorted(m_rows.begin(), m_rows.end(), byId))
        std::stable_sort(m_rows.begin(), m_rows.end(), byId);
    std::vector<std::optional<QString>> values(m_rows.size());
    auto fill = [&](FoldedColumn& column, std::optional<QString> SectionRecord::*member) {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            values[i] = m_rows[i].*member;
        column.assign(values);
    };
    fill(m_roman, &SectionRecord::roman);
    fill(m_body, &SectionRecord::body);
    fill(m_note, &SectionRecord::note);
}

std::optional<std::size_t> BookData::indexOfId(qint64 id) const
{
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), id,
        [](const SectionRecord& row, qint64 value) { return row.id < value; });
    if (it == m_rows.end() || it->id != id)
        return std::nullopt;
    return static_cast<std::size_t>(it - m_rows.begin());
}

const FoldedColumn* BookData::column(Field field, MatchMode mode) const
{
    if (mode == MatchMode::Folded) {
        std::optional<FoldedColumn>* loose = field == Field::Roman ? &m_looseRoman
            : field == Field::Body                                 ? &m_looseBody
            : field == Field::Note                                 ? &m_looseNote
                                                                   : nullptr;
        if (loose == nullptr)
            return nullptr;
        if (!*loose) {
            std::vector<std::optional<QString>> values(m_rows.size());
            for (std::size_t i = 0; i < m_rows.size(); ++i)
                values[i] = field == Field::Roman ? m_rows[i].roman
                    : field == Field::Body        ? m_rows[i].body
                                                  : m_rows[i].note;
            loose->emplace().assign(values, MatchMode::Folded);
        }
        return &**loose;
    }
    switch (field) {
    case Field::Roman:
        return &m_roman;
    case Field::Body:
        return &m_body;
    case Field::Note:
        return &m_note;
    case Field::ID:
    case Field::Page:
        break;
    }
    return nullptr;
}

QString BookData::writeNote(std::size_t row, const QString& note)
{
    m_conflict.reset();
    const qint64 id = m_rows[row].id;
    std::optional<QString> expected = m_rows[row].note;
    QString text = note;
    // Another writer may change the note again between our tries; it cannot go on for long.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const NoteWriteOver result = m_source->writeNoteOver(id, expected, text);
        if (!result.error.isEmpty())
            return result.error;
        if (result.written) {
            setNote(row, text);
            if (m_conflict)
                m_conflict->stored = text;
            return QString();
        }
        const QString found = result.found.value_or(QString());
        const std::optional<QString> merged = mergeChangedNote(found, note);
        m_conflict = NoteConflict { id, found, note, found };
        if (!merged) {
            setNote(row, result.found);
            return QString();
        }
        expected = result.found;
        text = *merged;
    }
    m_conflict.reset();
    return QCoreApplication::translate("tessaly::BookData",
        "The note could not be saved: the note on section %1 keeps being "
        "changed by another program.")
        .arg(id);
}

void BookData::setNote(std::size_t row, const std::optional<QString>& note)
{
    m_rows[row].note = note;
    m_note.replace(row, note);
    if (m_looseNote)
        m_looseNote->replace(row, note);
}

} // namespace tessaly
