#include "booktext.h"
#include "command.h"
#include "helptext.h"

#include "book/sqlitedb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly::tools {

namespace {

constexpr int kHeadingCount = 20; // what the section list of the reading window offers

const char* const kSchema = R"sql(
CREATE TABLE tblMain(ID INTEGER PRIMARY KEY, page INTEGER NOT NULL, roman TEXT, body TEXT, note TEXT);
CREATE TABLE tblHeadings(position INTEGER PRIMARY KEY, title TEXT NOT NULL);
CREATE TABLE tblBook(key TEXT PRIMARY KEY, value TEXT);
)sql";

void writeBook(const QString& path, const BookText& book)
{
    sql::Database db(path, sql::Database::Mode::Create);
    db.exec("PRAGMA journal_mode=DELETE");
    db.exec("BEGIN");
    db.exec(kSchema);

    sql::Statement meta = db.prepare("INSERT INTO tblBook(key, value) VALUES(?1, ?2)");
    meta.bind(1, QStringLiteral("title")).bind(2, book.title).run();
    meta.reset();
    meta.bind(1, QStringLiteral("format")).bind(2, QStringLiteral("1")).run();

    sql::Statement row
        = db.prepare("INSERT INTO tblMain(ID, page, roman, body, note) VALUES(?1, ?2, ?3, ?4, NULL)");
    qint64 id = 0;
    for (const BookText::Section& s : book.sections) {
        row.reset();
        row.bind(1, ++id).bind(2, s.page).bind(3, s.roman).bind(4, s.body).run();
    }

    sql::Statement heading = db.prepare("INSERT INTO tblHeadings(position, title) VALUES(?1, ?2)");
    qint64 position = 0;
    for (const QString& title : book.headings()) {
        heading.reset();
        heading.bind(1, ++position).bind(2, title).run();
    }
    db.exec("COMMIT");
}

int run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2) {
        err << "usage: tessaly-book build SOURCE OUT\n";
        return 2;
    }
    const QString sourcePath = args[0];
    const QString outPath = args[1];

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        err << "tessaly-book build: cannot read " << sourcePath << ": " << source.errorString()
            << '\n';
        return 1;
    }
    const ParseResult parsed = parseBookText(QString::fromUtf8(source.readAll()));
    if (!parsed.errors.isEmpty()) {
        for (const QString& e : parsed.errors)
            err << sourcePath << ": " << e << '\n';
        err << "tessaly-book build: nothing written\n";
        return 1;
    }

    // Built beside the target and moved over it at the end, so a failure leaves any old book
    // as it was.
    const QFileInfo target(outPath);
    const QString temp = target.absoluteDir().filePath(
        QStringLiteral(".%1.building").arg(target.fileName()));
    QFile::remove(temp);
    try {
        writeBook(temp, parsed.book);
    } catch (const sql::Error& e) {
        QFile::remove(temp);
        err << "tessaly-book build: cannot write " << outPath << ": " << e.message() << '\n';
        return 1;
    }
    if (QFileInfo::exists(outPath) && !QFile::remove(outPath)) {
        QFile::remove(temp);
        err << "tessaly-book build: cannot replace " << outPath << '\n';
        return 1;
    }
    if (!QFile::rename(temp, outPath)) {
        QFile::remove(temp);
        err << "tessaly-book build: cannot write " << outPath << '\n';
        return 1;
    }

    const BookText& b = parsed.book;
    const qsizetype headings = b.headings().size();
    out << outPath << ": " << b.sections.size() << " sections on pages " << b.sections.front().page
        << " to " << b.sections.back().page << ", " << headings << " headings\n";
    if (headings != kHeadingCount)
        err << "tessaly-book build: warning: " << headings << " heading labels; the section list "
            << "of the reader shows " << kHeadingCount << '\n';
    return 0;
}

const Registrar registrar({ "build", "build SOURCE OUT", &run });

const HelpRegistrar help("build", R"(Makes a book file (SQLite) from a plain-text source in UTF-8.

The source, line by line:
  # TITLE        the book's title (once, required)
  @page N        the sections that follow begin on printed page N (pages only
                 go up; before the first @page the page is 1)
  == LABEL       the heading label ("roman") of the next section; it also
                 becomes the next entry of the heading titles (tblHeadings)
  \TEXT          a text line taken as it stands, for text that begins with
                 '#', '@', '==' or '\'
  other lines    text; the lines of a paragraph are joined with one blank
  blank line     ends a paragraph

Each paragraph is one section; sections are numbered 1, 2, 3 ... in order.
Notes start empty. OUT is replaced only when the whole book was written.

Example:
  # A Small Book
  @page 1
  == I
  The first section, which opens heading I.

  The second section.
  @page 2
  The third section, on page 2.
)");

} // namespace

} // namespace tessaly::tools
