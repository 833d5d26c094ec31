#include "reading/sectionlisting.h"

#include "formats/booksoundness.h"
#include "model/bookdata.h"
#include "model/compiledcriterion.h"
#include "notestore/notestore.h"
#include "reading/headerline.h"

#include <limits>

namespace tessaly {

namespace {

    // Rows enough that a part's folded text stays in the cache, few enough parts that their
    // set-up costs nothing.
    constexpr std::size_t kPartRows = 2048;

    // One part of a book being read through: the rows a search is compiled against.
    class BookPart final : public BookSource {
    public:
        BookPart(const BookSource& book, SectionRows& rows)
            : m_path(book.path())
            , m_format(book.format())
            , m_rows(std::move(rows))
        {
        }
        QString path() const override { return m_path; }
        BookFormat format() const override { return m_format; }
        SectionRows loadRows() override { return std::move(m_rows); }
        QStringList headingTitles() override { return {}; }
        NoteWrite writeNote(qint64, const QString&) override
        {
            return NoteWrite::failure(
                QStringLiteral("a part of a book being read through takes no notes"));
        }

    private:
        QString m_path;
        BookFormat m_format;
        SectionRows m_rows;
    };

} // namespace

qint64 listMatchingSections(const QString& bookPath, const Criterion& where, QTextStream& out)
{
    // A listing keeps nothing of the book: it is read a part at a time, the fields the condition
    // does not read are left out, and the note store is opened only for a condition on notes.
    const bool notes = where.refersTo(Field::Note);
    const std::unique_ptr<BookSource> book
        = notes ? openBook(bookPath) : openBookFileOnly(bookPath);
    QString lines;
    qint64 count = 0;
    BookFindings findings;
    // A NEAR across sections looks past a row's own part: such a condition reads the book whole.
    const std::size_t partRows
        = where.readsNeighbours() ? std::numeric_limits<std::size_t>::max() : kPartRows;
    book->readRowsInParts(
        partRows, { where.refersTo(Field::Roman), notes }, [&](SectionRows& rows) {
            // As a whole book is checked when opened; the reading's own findings come first.
            BookFindings part;
            checkSectionRowErrors(rows, part);
            if (findings.errors.isEmpty()) {
                findings.errors = part.errors;
            } else {
                for (qsizetype i = 0;
                     i < part.errors.size() && findings.errors.size() < kMostShownFindings; ++i)
                    findings.errors << part.errors.at(i);
            }
            if (!findings.errors.isEmpty() || rows.empty())
                return;
            const BookData data(std::make_unique<BookPart>(*book, rows));
            for (const std::uint32_t row : CompiledCriterion(where, data).allMatches()) {
                lines += headerLine(data.record(row));
                lines += u'\n';
                ++count;
            }
        });
    if (!findings.errors.isEmpty())
        throw BookError(unsoundBookMessage(book->path(), findings.errors));
    // Opening a book reads its headings too: a book that cannot give them is not listed either.
    book->headingTitles();
    out << lines << count << (count == 1 ? " section found." : " sections found.") << '\n';
    return count;
}

std::optional<std::vector<QueryTerm>> parseQueryWords(const QStringList& words, QString* error)
{
    if (words.isEmpty()) {
        *error = QStringLiteral("no term given");
        return std::nullopt;
    }
    const auto is = [&words](qsizetype i, const char* word) {
        return i < words.size()
            && words.at(i).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    std::vector<QueryTerm> terms { { words.front(), QueryConnector::And } };
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& connector = words.at(i);
        QueryConnector joined = QueryConnector::And;
        if (is(i, "AND") && is(i + 1, "NOT") && i + 2 < words.size()) {
            joined = QueryConnector::AndNot;
            ++i;
        } else if (is(i, "OR")) {
            joined = QueryConnector::Or;
        } else if (is(i, "NEAR")) {
            joined = QueryConnector::Near;
        } else if (!is(i, "AND")) {
            *error
                = QStringLiteral("expected AND, AND NOT, OR or NEAR, found '") + connector + u'\'';
            return std::nullopt;
        }
        if (i + 1 >= words.size()) {
            *error = QStringLiteral("a term must follow '") + connector + u'\'';
            return std::nullopt;
        }
        if (std::ssize(terms) == kQueryTermCount) {
            *error = QStringLiteral("at most %1 terms, as the reading window's Query takes")
                         .arg(kQueryTermCount);
            return std::nullopt;
        }
        ++i;
        terms.push_back({ words.at(i), joined });
    }
    return terms;
}

} // namespace tessaly
