#include "book/jetbook.h"

#include "book/jetfile.h"
#include "book/notestore.h"

#include <algorithm>

namespace tessaly {

namespace {

std::optional<QString> optionalText(const QVariant& v)
{
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

// The file is read once, whole: a Jet book is never written, so its rows cannot change under us.
class JetBookSource final : public BookSource {
public:
    JetBookSource(const QString& path, BookFormat format)
        : m_path(path)
    {
        // The file is not held open afterwards, so it can be replaced while the book is read.
        jet::File file(path);
        m_format = file.format();
        if (format != BookFormat::Unknown && m_format != format)
            throw BookError(
                QStringLiteral("%1 could not be read: its format changed while it was opened.")
                    .arg(shownPath(path)));
        load(file);
    }

    QString path() const override { return m_path; }
    BookFormat format() const override { return m_format; }
    std::vector<SectionRecord> loadRows() override { return m_rows; }

    QStringList headingTitles() override
    {
        QStringList titles;
        for (const SectionRecord& row : m_rows) {
            if (row.roman && !row.roman->isEmpty()) {
                titles.append(*row.roman);
                if (titles.size() == kHeadingTitleCount)
                    break;
            }
        }
        return titles;
    }

    QString writeNote(qint64, const QString&) override
    {
        return QStringLiteral("%1 is a Jet/Access file, which this program never writes.")
            .arg(shownPath(m_path));
    }

private:
    void load(jet::File& file)
    {
        const jet::Table table = file.readTable(QStringLiteral("tblMain"),
            { QStringLiteral("ID"), QStringLiteral("page"), QStringLiteral("roman"),
                QStringLiteral("body"), QStringLiteral("note") });
        m_rows.reserve(table.rows.size());
        for (const std::vector<QVariant>& v : table.rows) {
            if (!v[0].isValid())
                continue; // a row without an ID cannot be placed in reading order
            SectionRecord row;
            row.id = v[0].toLongLong();
            row.page = v[1].toLongLong();
            row.roman = optionalText(v[2]);
            row.body = optionalText(v[3]);
            row.note = optionalText(v[4]);
            m_rows.push_back(std::move(row));
        }
        // The file stores rows in the order they were written; reading order is by ID.
        std::stable_sort(m_rows.begin(), m_rows.end(),
            [](const SectionRecord& a, const SectionRecord& b) { return a.id < b.id; });
    }

    QString m_path;
    BookFormat m_format = BookFormat::Unknown;
    std::vector<SectionRecord> m_rows;
};

} // namespace

std::unique_ptr<BookSource> openJetFile(const QString& path, BookFormat format)
{
    return std::make_unique<JetBookSource>(path, format);
}

std::unique_ptr<BookSource> openJetBook(const QString& path, BookFormat format)
{
    return withNoteOverlay(openJetFile(path, format));
}

} // namespace tessaly
