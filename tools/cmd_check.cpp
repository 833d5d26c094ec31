#include "booksnapshot.h"
#include "command.h"
#include "formats/booksoundness.h"
#include "formats/booksource.h"
#include "formats/sqlitebook.h"
#include "formats/sqlitedb.h"

#include <QFileInfo>
#include <QSet>
#include <optional>

namespace tessaly::tools {

namespace {

    constexpr const char* kUsage = "check BOOK";

    using Report = BookFindings;

    QString formatName(BookFormat f)
    {
        switch (f) {
        case BookFormat::Sqlite:
            return QStringLiteral("SQLite");
        case BookFormat::Jet3:
            return QStringLiteral("Jet 3 (Access 97)");
        case BookFormat::Jet4:
            return QStringLiteral("Jet 4 (Access 2000-2003)");
        case BookFormat::Ace:
            return QStringLiteral("ACE (Access 2007 or later)");
        case BookFormat::Missing:
        case BookFormat::Unreadable:
        case BookFormat::Unknown:
            break;
        }
        return QString();
    }

    // What only the SQLite layout can get wrong: tables, fields, stored types and unique IDs.
    void checkSqliteLayout(const QString& path, bool copy, Report& r)
    {
        try {
            // A copy is opened as the program opens the book: a journal beside it is played back
            // there. The book itself is only read.
            sql::Database db(
                path, copy ? sql::Database::Mode::Read : sql::Database::Mode::ReadOnly);
            const sql::TimeLimit limit(db, kBookReadTimeLimitMs);
            checkIntegrity(db, r);
            if (!r.errors.isEmpty())
                return;
            // A view in a table's place may run without end; it is not read.
            for (const char* name : { "tblMain", "tblHeadings", "tblBook" }) {
                const QString kind = db.kindOf(QLatin1String(name));
                if (!kind.isEmpty() && kind != QLatin1String("table"))
                    r.error(
                        QStringLiteral("%1 is a %2, not a table").arg(QLatin1String(name), kind));
            }
            if (!r.errors.isEmpty())
                return;
            if (!db.hasTable(QStringLiteral("tblMain"))) {
                r.error(QStringLiteral("there is no table tblMain"));
                return;
            }
            for (const QString& field : missingSectionFields(db))
                r.error(QStringLiteral("tblMain has no field %1").arg(field));
            if (!r.errors.isEmpty())
                return;

            checkStoredSections(db, r);

            if (!db.hasTable(QStringLiteral("tblHeadings")))
                r.warning(
                    QStringLiteral("there is no table tblHeadings; the heading titles are the "
                                   "first %1 heading labels")
                        .arg(kHeadingTitleCount));
            if (!db.hasTable(QStringLiteral("tblBook"))) {
                r.warning(QStringLiteral("there is no table tblBook (title and format version)"));
            } else {
                sql::Statement version
                    = db.prepare("SELECT value FROM tblBook WHERE key = 'format' COLLATE NOCASE");
                if (!version.step())
                    r.warning(QStringLiteral("tblBook gives no format version"));
                else if (version.text(0).trimmed() != QLatin1String("1"))
                    r.warning(QStringLiteral("format version '%1' is not 1").arg(version.text(0)));
            }
        } catch (const sql::Error& e) {
            r.error(QStringLiteral("SQLite cannot read it: %1").arg(e.message()));
        }
    }

    void checkRows(const SectionRows& rows, Report& r)
    {
        if (rows.empty())
            r.error(QStringLiteral("tblMain holds no sections"));
        else
            checkSectionRows(rows, r);
    }

    void checkHeadings(const QStringList& titles, const SectionRows& rows, Report& r)
    {
        if (titles.size() != kHeadingTitleCount)
            r.warning(QStringLiteral("%1 heading titles; the section list shows %2")
                          .arg(titles.size())
                          .arg(kHeadingTitleCount));
        QSet<QString> romans;
        const TextColumn& roman = rows.column(Field::Roman);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (!roman.utf8(row).empty())
                romans.insert(roman.text(row)->toCaseFolded());
        }
        for (qsizetype i = 0; i < titles.size(); ++i) {
            if (!romans.contains(titles[i].toCaseFolded()))
                r.error(QStringLiteral("heading title %1, '%2', is the label of no section")
                            .arg(i + 1)
                            .arg(titles[i]));
        }
    }

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        if (args.size() != 1) {
            return usageError(err, kUsage);
        }
        const QString path = args[0];
        Report r;
        QString summary;

        const BookFormat format = detectBookFormat(path);
        if (format == BookFormat::Missing) {
            r.error(QStringLiteral("there is no such file"));
        } else if (format == BookFormat::Unreadable) {
            r.error(QStringLiteral("the file cannot be read: %1").arg(whyUnreadable(path)));
        } else if (format == BookFormat::Unknown) {
            r.error(QStringLiteral("this is not a book file: neither SQLite nor Jet (Access)"));
        } else {
            // A check only looks: a SQLite book is read from a copy, so that neither a journal
            // nor a WAL beside it is written into the book, and the reader's pending notes stay
            // where they are.
            std::optional<BookSnapshot> snapshot;
            QString readPath = path;
            if (format == BookFormat::Sqlite) {
                snapshot.emplace(path);
                readPath = snapshot->path();
                if (readPath.isEmpty())
                    r.error(QStringLiteral("it could not be copied to be checked: %1")
                                .arg(snapshot->problem()));
                else
                    checkSqliteLayout(readPath, readPath != path, r);
                if (snapshot->journalPlayedBack())
                    r.warning(QStringLiteral("a journal lay beside it, left by a change that was "
                                             "cut short; opening the book plays it back"));
            }
            if (r.errors.isEmpty()) {
                try {
                    std::unique_ptr<BookSource> book = openBookFileOnly(readPath);
                    const SectionRows rows = book->loadRows();
                    checkRows(rows, r);
                    const QStringList titles = book->headingTitles();
                    checkHeadings(titles, rows, r);
                    summary = QStringLiteral("%1 book, %2 sections")
                                  .arg(formatName(format))
                                  .arg(rows.size());
                    if (!rows.empty())
                        summary += QStringLiteral(", pages %1 to %2")
                                       .arg(rows.page(0))
                                       .arg(rows.page(rows.size() - 1));
                    summary += QStringLiteral(", %1 heading titles").arg(titles.size());
                } catch (const BookError& e) {
                    r.error(e.message());
                }
            }
            if (snapshot) {
                for (QString& e : r.errors)
                    e = snapshot->asBook(e);
                for (QString& w : r.warnings)
                    w = snapshot->asBook(w);
            }
        }

        const QString name = QFileInfo(path).fileName();
        if (!summary.isEmpty())
            out << name << ": " << summary << '\n';
        for (const QString& e : r.errors)
            out << "error: " << e << '\n';
        for (const QString& w : r.warnings)
            out << "warning: " << w << '\n';
        if (r.errors.isEmpty()) {
            out << name << ": sound" << (r.warnings.isEmpty() ? "" : " (see the warnings)") << '\n';
            return 0;
        }
        out << name << ": " << r.errors.size() << (r.errors.size() == 1 ? " problem" : " problems")
            << '\n';
        return 1;
    }

    constexpr const char* kHelp
        = R"(Checks that a book file (SQLite or Jet) can serve as Tessaly's book and says what
is wrong with it: the file's format, the table tblMain and its fields ID, page,
roman, body and note, whole-number and unique IDs, pages of 1 or more, and
heading titles that each name the label of a section, and SQLite's own integrity
check of the file. A SQLite book is checked in a copy, opened as the program
opens it, so that a check never writes the book. Pages that go down in
reading order, pages on which no section begins and a number of heading titles
other than twenty are warnings. The program refuses a book with the same
problems in its sections (IDs and pages).

Exit code 0 when the book is sound (warnings allowed), 1 when it has problems.
)";

    const Registrar registrar({ "check", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
