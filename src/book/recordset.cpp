#include "book/recordset.h"

#include "book/bookdata.h"
#include "book/compiledcriterion.h"

#include <algorithm>
#include <numeric>

namespace tessaly {

struct Recordset::Impl {
    std::shared_ptr<BookData> data;
    std::vector<std::uint32_t> rows; // book indices in reading order
    bool isTable = true;
    // -1 is BOF, rows.size() is EOF.
    std::ptrdiff_t pos = -1;
    bool noMatch = false;
    bool lastWasFind = false;

    std::ptrdiff_t count() const { return static_cast<std::ptrdiff_t>(rows.size()); }
    bool onRow() const { return pos >= 0 && pos < count(); }

    // Position of a book row in this set, or -1.
    std::ptrdiff_t positionOf(std::size_t bookRow) const
    {
        const auto it = std::lower_bound(rows.begin(), rows.end(), bookRow);
        if (it == rows.end() || *it != bookRow)
            return -1;
        return it - rows.begin();
    }

    std::unique_ptr<CompiledCriterion> compile(const Criterion& c) const
    {
        if (isTable)
            return std::make_unique<CompiledCriterion>(c, *data);
        return std::make_unique<CompiledCriterion>(c, *data, rows);
    }

    // Book row to start a forward search at (after the current row); size() when none.
    std::size_t forwardFrom() const
    {
        if (pos < 0)
            return 0;
        if (pos >= count())
            return data->size();
        return rows[static_cast<std::size_t>(pos)] + 1;
    }

    // A Find's answer: the book row it found, or -1 for none, which keeps the position.
    void landOn(std::ptrdiff_t hit)
    {
        noMatch = hit < 0;
        if (!noMatch)
            pos = positionOf(static_cast<std::size_t>(hit));
    }

    // A forward search's answer (size() for none) in landOn's terms.
    std::ptrdiff_t forwardHit(std::size_t hit) const
    {
        return hit >= data->size() ? -1 : static_cast<std::ptrdiff_t>(hit);
    }

    // Book row to search backward before; 0 when none.
    std::size_t backwardBefore() const
    {
        if (pos >= count())
            return data->size();
        if (pos < 0)
            return 0;
        return rows[static_cast<std::size_t>(pos)];
    }
};

Recordset::Recordset(std::shared_ptr<BookData> data, const Criterion& selection, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->data = std::move(data);
    d->isTable = selection.matchesAll();
    if (d->isTable) {
        d->rows.resize(d->data->size());
        std::iota(d->rows.begin(), d->rows.end(), 0U);
    } else {
        d->rows = CompiledCriterion(selection, *d->data).allMatches();
    }
    // Opened on the first row, as a data control opens its recordset.
    d->pos = d->rows.empty() ? -1 : 0;
}

Recordset::~Recordset() = default;

bool Recordset::bof() const { return d->rows.empty() || d->pos < 0; }
bool Recordset::eof() const { return d->rows.empty() || d->pos >= d->count(); }
bool Recordset::noMatch() const { return d->noMatch; }
bool Recordset::lastOperationWasFind() const { return d->lastWasFind; }
qint64 Recordset::recordCount() const { return d->count(); }

Bookmark Recordset::bookmark() const
{
    if (!d->onRow())
        return Bookmark();
    return Bookmark(d->data->rows()[d->rows[static_cast<std::size_t>(d->pos)]].id);
}

void Recordset::setBookmark(const Bookmark& bookmark)
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = false;
    if (bookmark.isValid()) {
        if (const auto index = d->data->indexOfId(*bookmark.m_id)) {
            const std::ptrdiff_t at = d->positionOf(*index);
            if (at >= 0)
                d->pos = at;
        }
    }
    Q_EMIT repositioned();
}

const SectionRecord& Recordset::current() const
{
    Q_ASSERT(d->onRow());
    return d->data->rows()[d->rows[static_cast<std::size_t>(d->pos)]];
}

QVariant Recordset::field(const QString& name) const
{
    if (!d->onRow())
        return QVariant();
    const SectionRecord& row = current();
    const QString key = name.trimmed().toCaseFolded();
    auto text = [](const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); };
    if (key == u"id")
        return QVariant(row.id);
    if (key == u"page")
        return QVariant(row.page);
    if (key == u"roman")
        return text(row.roman);
    if (key == u"body")
        return text(row.body);
    if (key == u"note")
        return text(row.note);
    return QVariant();
}

void Recordset::findFirst(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = true;
    d->landOn(d->forwardHit(d->compile(c)->next(0)));
    Q_EMIT repositioned();
}

void Recordset::findLast(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = true;
    d->landOn(d->compile(c)->previous(d->data->size()));
    Q_EMIT repositioned();
}

void Recordset::findNext(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = true;
    const std::size_t from = d->forwardFrom();
    d->landOn(from < d->data->size() ? d->forwardHit(d->compile(c)->next(from)) : -1);
    Q_EMIT repositioned();
}

void Recordset::findPrevious(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = true;
    const std::size_t before = d->backwardBefore();
    d->landOn(before > 0 ? d->compile(c)->previous(before) : -1);
    Q_EMIT repositioned();
}

void Recordset::moveFirst()
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = false;
    d->pos = d->rows.empty() ? -1 : 0;
    Q_EMIT repositioned();
}

void Recordset::moveLast()
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = false;
    d->pos = d->rows.empty() ? -1 : d->count() - 1;
    Q_EMIT repositioned();
}

void Recordset::moveNext()
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = false;
    if (d->pos < d->count())
        ++d->pos;
    Q_EMIT repositioned();
}

void Recordset::movePrevious()
{
    Q_EMIT aboutToLeave();
    d->lastWasFind = false;
    if (d->pos >= 0)
        --d->pos;
    Q_EMIT repositioned();
}

QString Recordset::writeNote(const QString& note)
{
    if (!d->onRow())
        return QStringLiteral("The note could not be saved: there is no current section.");
    return d->data->writeNote(d->rows[static_cast<std::size_t>(d->pos)], note);
}

std::optional<NoteKeptAside> Recordset::lastNoteKeptAside() const
{
    return d->data->lastNoteKeptAside();
}

std::optional<NoteConflict> Recordset::lastNoteConflict() const
{
    return d->data->lastNoteConflict();
}

} // namespace tessaly
