#include "formats/jetbook.h"

#include "formats/jetreader.h"

#include <QCoreApplication>
#include <algorithm>

namespace tessaly {

namespace {

    // The file is read once, whole: a Jet book is never written, so its rows cannot change under
    // us.
    class JetBookSource final : public BookSource {
    public:
        JetBookSource(const QString& path, BookFormat format)
            : m_path(path)
        {
            // Read whole in a guarded child: a damaged file that would crash or hang the reading
            // library becomes a message. The file is not held open afterwards.
            jet::BookRows book = jet::readBookRows(path);
            m_format = book.format;
            if (format != BookFormat::Unknown && m_format != format)
                throw BookError(QCoreApplication::translate("tessaly::JetBook",
                    "%1 could not be read: its format changed while it was opened.")
                                    .arg(shownPath(path)));
            // The file stores rows in the order they were written; reading order is by ID.
            m_rows = std::move(book.rows);
            m_rows.sortById();
            const TextColumn& romans = m_rows.column(Field::Roman);
            for (std::size_t row = 0; row < romans.rowCount(); ++row) {
                if (!romans.utf8(row).empty()) {
                    m_titles.append(*romans.text(row));
                    if (m_titles.size() == kHeadingTitleCount)
                        break;
                }
            }
        }

        QString path() const override { return m_path; }
        BookFormat format() const override { return m_format; }

        // A book is loaded once: its rows are handed over, not copied (a large book is tens of
        // MB). Asked again, the file is read again.
        SectionRows loadRows() override
        {
            if (m_handedOver)
                return JetBookSource(m_path, m_format).loadRows();
            m_handedOver = true;
            return std::move(m_rows);
        }

        QStringList headingTitles() override { return m_titles; }

        NoteWrite writeNote(qint64, const QString&) override
        {
            return NoteWrite::failure(QCoreApplication::translate(
                "tessaly::JetBook", "%1 is a Jet/Access file, which this program never writes.")
                                          .arg(shownPath(m_path)));
        }

    private:
        QString m_path;
        BookFormat m_format = BookFormat::Unknown;
        SectionRows m_rows;
        QStringList m_titles;
        bool m_handedOver = false;
    };

} // namespace

std::unique_ptr<BookSource> openJetFile(const QString& path, BookFormat format)
{
    return std::make_unique<JetBookSource>(path, format);
}

} // namespace tessaly
