#include "model/bookdata.h"

#include "formats/booksoundness.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

namespace {

    std::optional<std::size_t> textFieldIndex(Field field)
    {
        switch (field) {
        case Field::Roman:
            return 0;
        case Field::Body:
            return 1;
        case Field::Note:
            return 2;
        case Field::ID:
        case Field::Page:
            break;
        }
        return std::nullopt;
    }

} // namespace

BookData::BookData(std::unique_ptr<BookSource> source)
    : m_source(std::move(source))
    , m_rows(m_source->loadRows())
    , m_headings(m_source->headingTitles())
{
    // A book whose rows cannot all be told apart would keep notes it can never write back.
    if (!m_rows.empty()) {
        BookFindings findings;
        checkSectionRowErrors(m_rows, findings);
        if (!findings.errors.isEmpty())
            throw BookError(unsoundBookMessage(m_source->path(), findings.errors));
    }
    // Reading order is ascending ID, whatever order the source delivered.
    m_rows.sortById();
}

std::optional<std::size_t> BookData::indexOfId(qint64 id) const
{
    const std::vector<qint64>& ids = m_rows.ids();
    const auto it = std::lower_bound(ids.begin(), ids.end(), id);
    if (it == ids.end() || *it != id)
        return std::nullopt;
    return static_cast<std::size_t>(it - ids.begin());
}

const FoldedColumn* BookData::column(Field field, MatchMode mode) const
{
    const std::optional<std::size_t> index = textFieldIndex(field);
    if (!index)
        return nullptr;
    const std::size_t form = mode == MatchMode::Folded ? 1 : 0;
    std::optional<FoldedColumn>& folded = m_folded[form][*index];
    if (!folded) {
        if (BackgroundValue<FoldedColumn>& folding = m_folding[form][*index]; folding.valid())
            folded.emplace(folding.get());
        else
            folded.emplace().assign(m_rows.column(field), mode);
    }
    return &*folded;
}

void BookData::foldInBackground(MatchMode mode) const
{
    const std::size_t form = mode == MatchMode::Folded ? 1 : 0;
    // Not the note: it changes as the reader writes.
    for (const Field field : { Field::Roman, Field::Body }) {
        const std::size_t index = *textFieldIndex(field);
        if (m_folded[form][index] || m_folding[form][index].valid())
            continue;
        const TextColumn& source = m_rows.column(field);
        m_folding[form][index] = BackgroundValue<FoldedColumn>([&source, mode] {
            FoldedColumn column;
            column.assign(source, mode);
            return column;
        });
    }
}

NoteWrite BookData::writeNote(std::size_t row, const QString& note)
{
    const qint64 id = m_rows.id(row);
    std::optional<QString> expected = m_rows.text(row, Field::Note);
    QString text = note;
    bool changed = false;
    // Another writer may change the note again between our tries; it cannot go on for long.
    for (int attempt = 0; attempt < 3; ++attempt) {
        NoteWrite result = m_source->writeNoteOver(id, expected, text);
        if (result.failed())
            return result;
        if (result.outcome != NoteWrite::Outcome::Changed) {
            setNote(row, text);
            if (changed) {
                result.outcome = NoteWrite::Outcome::KeptBoth;
                result.found = expected; // what the last try found
                result.stored = text;
            }
            return result;
        }
        changed = true;
        const std::optional<QString> merged
            = mergeChangedNote(result.found.value_or(QString()), note);
        if (!merged) {
            setNote(row, result.found);
            result.outcome = NoteWrite::Outcome::KeptBoth;
            result.stored = result.found.value_or(QString());
            return result;
        }
        expected = result.found;
        text = *merged;
    }
    return NoteWrite::failure(QCoreApplication::translate("tessaly::BookData",
        "The note could not be saved: the note on section %1 keeps being "
        "changed by another program.")
                                  .arg(id));
}

void BookData::refreshNote(std::size_t row)
{
    const std::optional<std::optional<QString>> stored = m_source->storedNote(m_rows.id(row));
    if (stored && *stored != m_rows.text(row, Field::Note))
        setNote(row, *stored);
}

void BookData::setNote(std::size_t row, const std::optional<QString>& note)
{
    m_rows.setNote(row, note);
    const std::optional<std::string_view> utf8 = m_rows.column(Field::Note).optionalUtf8(row);
    for (auto& mode : m_folded) {
        if (mode[2])
            mode[2]->replace(row, utf8);
    }
}

} // namespace tessaly
