#include "booktext.h"
#include "command.h"
#include "formats/booksource.h"
#include "formats/sqlitebookwriter.h"

#include <QFile>

namespace tessaly::tools {

namespace {

    constexpr const char* kUsage = "build SOURCE OUT";

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        if (args.size() != 2) {
            return usageError(err, kUsage);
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

        SqliteBookContent content;
        content.title = parsed.book.title;
        qint64 id = 0;
        for (const BookText::Section& s : parsed.book.sections)
            content.rows.push_back({ ++id, s.page, s.roman, s.body, std::nullopt });
        content.headings = parsed.book.headings();
        const QString failure = replaceWithSqliteBook(outPath, content, QStringLiteral("building"));
        if (!failure.isEmpty()) {
            err << "tessaly-book build: " << failure << '\n';
            return 1;
        }

        const BookText& b = parsed.book;
        const qsizetype headings = content.headings->size();
        out << outPath << ": " << b.sections.size() << " sections on pages "
            << b.sections.front().page << " to " << b.sections.back().page << ", " << headings
            << " headings\n";
        if (headings != kHeadingTitleCount)
            err << "tessaly-book build: warning: " << headings
                << " heading labels; the section list "
                << "of the reader shows " << kHeadingTitleCount << '\n';
        return 0;
    }

    constexpr const char* kHelp = R"(Makes a book file (SQLite) from a plain-text source in UTF-8.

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
)";

    const Registrar registrar({ "build", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
