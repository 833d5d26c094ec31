#include "command.h"
#include "match/criterion.h"
#include "model/datacontrol.h"
#include "reading/pagecomposer.h"
#include "reading/pagesearch.h"

#include <optional>

namespace tessaly::tools {

namespace {

    // A control character stored in a body (a NUL, an escape) would reach the terminal as it is,
    // and may end the text or change the terminal: it is shown as its picture (U+2400 ...).
    QString printable(QString text)
    {
        for (QChar& c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 && u != u'\n' && u != u'\t')
                c = QChar(char16_t(0x2400 + u));
            else if (u == 0x7f)
                c = QChar(char16_t(0x2421));
        }
        return text;
    }

    constexpr const char* kUsage = "show BOOK (--page N | --id N) [--sections N]";

    bool takeNumber(const QStringList& args, qsizetype& i, qint64& value, QTextStream& err)
    {
        const QString option = args[i];
        if (i + 1 >= args.size()) {
            err << "tessaly-book show: " << option << " needs a number\n";
            return false;
        }
        bool ok = false;
        value = args[++i].toLongLong(&ok);
        if (!ok) {
            err << "tessaly-book show: " << option << " needs a number, not '" << args[i] << "'\n";
            return false;
        }
        return true;
    }

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        QString book;
        std::optional<qint64> page;
        std::optional<qint64> id;
        qint64 sections = 4;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            qint64 n = 0;
            if (a == QLatin1String("--page") || a == QLatin1String("--id")
                || a == QLatin1String("--sections")) {
                if (!takeNumber(args, i, n, err))
                    return kUsageError;
                if (a == QLatin1String("--page"))
                    page = n;
                else if (a == QLatin1String("--id"))
                    id = n;
                else
                    sections = n;
            } else if (book.isEmpty() && !a.startsWith(QLatin1String("--"))) {
                book = a;
            } else {
                err << "tessaly-book show: unexpected '" << a << "'\n";
                return kUsageError;
            }
        }
        if (book.isEmpty() || page.has_value() == id.has_value()) {
            return usageError(err, kUsage);
        }
        if (sections < 1 || sections > 10) {
            err << "tessaly-book show: --sections takes 1 to 10, as the reading window does\n";
            return kUsageError;
        }

        DataControl data;
        data.setDatabaseName(book);
        try {
            data.refresh();
        } catch (const BookError& e) {
            err << "tessaly-book show: " << e.message() << '\n';
            return 1;
        }
        Recordset& rs = data.recordset();
        if (rs.bof() && rs.eof()) {
            err << "tessaly-book show: " << book << " holds no sections\n";
            return 1;
        }
        if (page) {
            // As the window's scroll bar and go-to find a page: on to the next one that a
            // section begins on, up to ten on.
            const std::optional<qint64> shown = searchPage(rs, *page);
            if (!shown) {
                err << "tessaly-book show: no section begins on page " << *page << " or on the "
                    << kPageSearchReach << " pages after it\n";
                return 1;
            }
            if (*shown != *page) {
                err << "tessaly-book show: no section begins on page " << *page << "; showing page "
                    << *shown << '\n';
            }
        } else if (!rs.findFirst(Criterion::equals(Field::ID, *id))) {
            err << "tessaly-book show: no section has the ID " << *id << '\n';
            return 1;
        }

        const ComposedPage composed = composePage(rs, int(sections), false);
        QString text = composed.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        out << printable(composed.caption) << "\n\n" << printable(text);
        return 0;
    }

    constexpr const char* kHelp
        = R"(Prints one page of the book as the reading window shows it: the window caption,
a blank line, then the page text (each section followed by a blank line).

  --page N       the page that starts with the first section on printed page N; when
                 no section begins there, on the first of the ten pages after it that
                 one does, as the window's scroll bar and Go to Page find it (which page
                 is shown is then said on stderr)
  --id N         the page that starts with section N
  --sections N   sections per page, 1 to 10 (default 4)

Line ends are printed as the terminal expects; the window itself uses CR LF. Other
control characters in the text are printed as their pictures (a NUL as U+2400).
)";

    const Registrar registrar({ "show", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
