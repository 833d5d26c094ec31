#include "model/datacontrol.h"

#include "model/bookdata.h"
#include "notestore/notestore.h"

#include <QCoreApplication>
#include <utility>

namespace tessaly {

RecordSource RecordSource::selection(const Criterion& where)
{
    RecordSource source;
    source.m_isSelection = true;
    source.m_where = where;
    return source;
}

QString RecordSource::toText() const
{
    if (!m_isSelection)
        return QStringLiteral("tblMain");
    if (m_where.matchesAll())
        return QStringLiteral("SELECT * FROM tblMain");
    return QStringLiteral("SELECT * FROM tblMain WHERE ") + m_where.toText();
}

DataControl::DataControl(QObject* parent)
    : QObject(parent)
{
}

DataControl::~DataControl() = default;

QString DataControl::databaseName() const
{
    return m_databaseName;
}
void DataControl::setDatabaseName(const QString& path)
{
    m_databaseName = path;
}
RecordSource DataControl::recordSource() const
{
    return m_source;
}
void DataControl::setRecordSource(const RecordSource& source)
{
    m_source = source;
}

void DataControl::shareBook(const DataControl& other)
{
    m_databaseName = other.m_databaseName;
    m_data = other.m_data;
}

void DataControl::adoptBook(std::shared_ptr<BookData> book)
{
    m_databaseName = book->path();
    m_data = std::move(book);
}

void DataControl::refresh()
{
    if (m_recordset)
        Q_EMIT aboutToLeave();
    std::shared_ptr<BookData> data = m_data;
    if (!data || data->path() != m_databaseName)
        data = std::make_shared<BookData>(openBook(m_databaseName)); // throws; nothing changed yet
    auto recordset = std::make_unique<Recordset>(data, m_source.criterion(), this);
    connect(recordset.get(), &Recordset::aboutToLeave, this, &DataControl::aboutToLeave);
    connect(recordset.get(), &Recordset::repositioned, this, &DataControl::repositioned);
    // The old recordset may be the one whose signal is running now (a handler that refreshes):
    // it goes when control is back in the event loop, and at the latest with this control.
    if (m_recordset) {
        m_recordset->disconnect(this);
        m_recordset.release()->deleteLater();
    }
    m_data = std::move(data);
    m_recordset = std::move(recordset);
    Q_EMIT rowSetChanged();
    Q_EMIT repositioned();
}

bool DataControl::isOpen() const
{
    return m_recordset != nullptr;
}

bool DataControl::hasCurrentRow() const
{
    return m_recordset && !m_recordset->bof() && !m_recordset->eof();
}

Recordset& DataControl::recordset()
{
    Q_ASSERT(m_recordset);
    return *m_recordset;
}

const Recordset& DataControl::recordset() const
{
    Q_ASSERT(m_recordset);
    return *m_recordset;
}

QStringList DataControl::headingTitles() const
{
    return m_data ? m_data->headingTitles() : QStringList();
}

std::optional<SectionRecord> DataControl::sectionById(qint64 id) const
{
    if (!m_data)
        return std::nullopt;
    const std::optional<std::size_t> index = m_data->indexOfId(id);
    if (!index)
        return std::nullopt;
    return m_data->record(*index);
}

NoteWrite DataControl::writeNote(qint64 id, const QString& note)
{
    const std::optional<std::size_t> index = m_data ? m_data->indexOfId(id) : std::nullopt;
    if (!index)
        return NoteWrite::failure(QCoreApplication::translate("tessaly::DataControl",
            "The note could not be saved: section %1 is not in the book that is open.")
                                      .arg(id));
    return m_data->writeNote(*index, note);
}

std::vector<NoteVersion> DataControl::noteHistory(qint64 id) const
{
    return m_data ? m_data->noteHistory(id) : std::vector<NoteVersion>();
}

void DataControl::refreshNote(qint64 id)
{
    if (const std::optional<std::size_t> index = m_data ? m_data->indexOfId(id) : std::nullopt)
        m_data->refreshNote(*index);
}

bool DataControl::goToSection(qint64 id)
{
    return m_recordset && m_recordset->findFirst(Criterion::equals(Field::ID, id));
}

bool DataControl::goTo(const SectionSpan& span)
{
    if (!goToSection(span.section))
        return false;
    Q_EMIT spanChosen(span);
    return true;
}

void DataControl::foldInBackground(MatchMode mode) const
{
    if (m_data)
        m_data->foldInBackground(mode);
}

BookFormat DataControl::format() const
{
    return m_data ? m_data->format() : BookFormat::Missing;
}

QString DataControl::noteStoreKey() const
{
    return m_data ? m_data->noteStoreKey() : QString();
}

void DataControl::close()
{
    if (!m_recordset)
        return;
    Q_EMIT aboutToLeave();
    m_recordset->disconnect(this);
    m_recordset.release()->deleteLater();
    m_data.reset();
}

} // namespace tessaly
