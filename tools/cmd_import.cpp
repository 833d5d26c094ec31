#include "command.h"
#include "formats/booksource.h"
#include "formats/jetbook.h"
#include "formats/sqlitebookwriter.h"
#include "notestore/notestore.h"

#include <QFileInfo>

namespace tessaly::tools {

namespace {

    constexpr const char* kUsage = "import BOOK.mdb OUT";

    bool sameFile(const QString& a, const QString& b)
    {
        const QFileInfo fa(a);
        const QFileInfo fb(b);
        return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
    }

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        if (args.size() != 2) {
            return usageError(err, kUsage);
        }
        const QString bookPath = args[0];
        const QString outPath = args[1];

        const BookFormat format = detectBookFormat(bookPath);
        if (format != BookFormat::Jet3 && format != BookFormat::Jet4 && format != BookFormat::Ace) {
            if (format == BookFormat::Missing || format == BookFormat::Unreadable) {
                err << "tessaly-book import: cannot read " << bookPath << '\n';
            } else {
                err << "tessaly-book import: " << bookPath << " is not a Jet/Access file"
                    << (format == BookFormat::Sqlite ? " (it is already an SQLite book)" : "")
                    << '\n';
            }
            return 1;
        }
        if (sameFile(bookPath, outPath)) {
            err << "tessaly-book import: OUT is the Jet file itself, which is never written\n";
            return 1;
        }

        std::vector<SectionRecord> rows;
        QStringList headings;
        qsizetype fromStore = 0;
        try {
            std::unique_ptr<BookSource> book = openJetBook(bookPath, format);
            rows = book->loadRows().records();
            headings = book->headingTitles();
            const std::vector<SectionRecord> own
                = openJetFile(bookPath, format)->loadRows().records();
            for (std::size_t i = 0; i < rows.size() && i < own.size(); ++i)
                fromStore += rows[i].note != own[i].note ? 1 : 0;
        } catch (const BookError& e) {
            err << "tessaly-book import: " << e.message() << '\n';
            return 1;
        }
        if (rows.empty()) {
            err << "tessaly-book import: " << bookPath << " holds no sections; nothing written\n";
            return 1;
        }

        const QString failure = replaceWithSqliteBook(
            outPath, { QStringLiteral("Tessaly"), rows, headings }, QStringLiteral("importing"));
        if (!failure.isEmpty()) {
            err << "tessaly-book import: " << failure << '\n';
            return 1;
        }

        qsizetype notes = 0;
        for (const SectionRecord& r : rows)
            notes += r.note && r.note->size() > 1 ? 1 : 0;
        out << outPath << ": " << rows.size() << " sections on pages " << rows.front().page
            << " to " << rows.back().page << ", " << notes << " notes (" << fromStore
            << " from the note store), " << headings.size() << " headings\n";
        return 0;
    }

    constexpr const char* kHelp
        = R"(Converts a Jet / Access book (.mdb, .accdb) into a book file in the
SQLite format.

Every section of tblMain is copied as it stands (Null stays Null), with
the notes typed on the Jet book: the file's own notes, and over them those
kept in the per-user note store (~/.local/share/orvane/notes.sqlite) for
that book, wherever it lies. The heading titles are the first twenty
heading labels in reading order. The Jet file is only read. OUT is
replaced only when the whole book was written.
)";

    const Registrar registrar({ "import", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
