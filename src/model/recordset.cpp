#include "model/recordset.h"

#include "model/bookdata.h"
#include "model/compiledcriterion.h"

#include <QCoreApplication>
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

    std::ptrdiff_t count() const { return static_cast<std::ptrdiff_t>(rows.size()); }
    bool onRow() const { return pos >= 0 && pos < count(); }
    // The book row at a place in the set; precondition: 0 <= at < count().
    std::size_t bookRow(qint64 at) const
    {
        Q_ASSERT(at >= 0 && at < count());
        return rows[static_cast<std::size_t>(at)];
    }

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
        return bookRow(pos) + 1;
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
        return bookRow(pos);
    }

    // The book row a Find from `from` lands on, or -1.
    std::ptrdiff_t search(FindFrom from, const Criterion& c) const
    {
        switch (from) {
        case FindFrom::First:
            return forwardHit(compile(c)->next(0));
        case FindFrom::Last:
            return compile(c)->previous(data->size());
        case FindFrom::Next: {
            const std::size_t after = forwardFrom();
            return after < data->size() ? forwardHit(compile(c)->next(after)) : -1;
        }
        case FindFrom::Previous: {
            const std::size_t before = backwardBefore();
            return before > 0 ? compile(c)->previous(before) : -1;
        }
        }
        return -1;
    }
};

Recordset::Recordset(std::shared_ptr<BookData> data, const Criterion& selection, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{
    d->data = std::move(data);
    d->isTable = selection.matchesAll();
    if (d->isTable) {
        d->rows.resize(d->data->size());
        std::iota(d->rows.begin(), d->rows.end(), 0U);
    } else {
        d->rows = CompiledCriterion(selection, *d->data).allMatches();
    }
    // Readers start on the first row.
    d->pos = d->rows.empty() ? -1 : 0;
}

Recordset::~Recordset() = default;

std::vector<bool> Recordset::rowsMeeting(const Criterion& c) const
{
    std::vector<bool> meets(d->rows.size(), false);
    const std::unique_ptr<CompiledCriterion> compiled = d->compile(c);
    for (std::size_t r = compiled->next(0); r < d->data->size(); r = compiled->next(r + 1)) {
        const std::ptrdiff_t at = d->positionOf(r);
        if (at >= 0)
            meets[std::size_t(at)] = true;
    }
    return meets;
}

bool Recordset::bof() const
{
    return d->rows.empty() || d->pos < 0;
}
bool Recordset::eof() const
{
    return d->rows.empty() || d->pos >= d->count();
}
bool Recordset::noMatch() const
{
    return d->noMatch;
}
qint64 Recordset::recordCount() const
{
    return d->count();
}

Bookmark Recordset::bookmark() const
{
    if (!d->onRow())
        return Bookmark();
    return Bookmark(idAt(d->pos));
}

void Recordset::setBookmark(const Bookmark& bookmark)
{
    if (!bookmark.isValid())
        return;
    if (const auto index = d->data->indexOfId(*bookmark.m_id)) {
        const std::ptrdiff_t at = d->positionOf(*index);
        if (at >= 0)
            moveTo(at);
    }
}

std::optional<qint64> Recordset::position() const
{
    if (!d->onRow())
        return std::nullopt;
    return qint64(d->pos);
}

SectionRecord Recordset::rowAt(qint64 at) const
{
    return d->data->record(d->bookRow(at));
}

qint64 Recordset::idAt(qint64 at) const
{
    return d->data->rows().id(d->bookRow(at));
}

qint64 Recordset::pageAt(qint64 at) const
{
    return d->data->rows().page(d->bookRow(at));
}

std::optional<QString> Recordset::textAt(qint64 at, Field field) const
{
    return d->data->rows().text(d->bookRow(at), field);
}

RowsSnapshot Recordset::snapshot() const
{
    RowsSnapshot rows;
    rows.book = d->data;
    rows.count = d->rows.size();
    if (!d->isTable)
        rows.rows = std::make_shared<const std::vector<std::uint32_t>>(d->rows);
    return rows;
}

SectionRecord Recordset::current() const
{
    Q_ASSERT(d->onRow());
    return rowAt(d->pos);
}

QVariant Recordset::field(const QString& name) const
{
    if (!d->onRow())
        return QVariant();
    const SectionRecord row = current();
    const QString key = name.trimmed().toCaseFolded();
    auto text
        = [](const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); };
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

void Recordset::moveTo(std::ptrdiff_t at)
{
    if (at == d->pos)
        return;
    Q_EMIT aboutToLeave();
    d->pos = at;
    Q_EMIT repositioned();
}

bool Recordset::land(std::ptrdiff_t bookRow)
{
    d->noMatch = bookRow < 0;
    if (d->noMatch)
        return false;
    // The edit was committed before the search: the row is left without asking again. A find
    // that lands where the reader already is still takes them there (the page is shown afresh).
    d->pos = d->positionOf(static_cast<std::size_t>(bookRow));
    Q_EMIT repositioned();
    return true;
}

bool Recordset::findFirst(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    return land(d->search(FindFrom::First, c));
}

bool Recordset::findLast(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    return land(d->search(FindFrom::Last, c));
}

bool Recordset::findNext(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    return land(d->search(FindFrom::Next, c));
}

bool Recordset::findPrevious(const Criterion& c)
{
    Q_EMIT aboutToLeave();
    return land(d->search(FindFrom::Previous, c));
}

std::optional<qint64> Recordset::seek(FindFrom from, const Criterion& c)
{
    Q_EMIT aboutToLeave();
    const std::ptrdiff_t bookRow = d->search(from, c);
    if (bookRow < 0)
        return std::nullopt;
    return qint64(d->positionOf(static_cast<std::size_t>(bookRow)));
}

void Recordset::moveFirst()
{
    moveTo(d->rows.empty() ? -1 : 0);
}

void Recordset::moveLast()
{
    moveTo(d->rows.empty() ? -1 : d->count() - 1);
}

void Recordset::moveNext()
{
    if (d->pos < d->count())
        moveTo(d->pos + 1);
}

void Recordset::movePrevious()
{
    if (d->pos >= 0)
        moveTo(d->pos - 1);
}

void Recordset::move(qint64 rows)
{
    const qint64 to = std::clamp<qint64>(qint64(d->pos) + rows, -1, d->count());
    moveTo(static_cast<std::ptrdiff_t>(to));
}

NoteWrite Recordset::writeNote(const QString& note)
{
    if (!d->onRow())
        return NoteWrite::failure(QCoreApplication::translate(
            "tessaly::Recordset", "The note could not be saved: there is no current section."));
    return d->data->writeNote(d->bookRow(d->pos), note);
}

} // namespace tessaly
