#include "command.h"
#include "formats/booksource.h"
#include "model/datacontrol.h"
#include "reading/notesimport.h"

namespace tessaly::tools {

namespace {

    constexpr const char* kUsage = "import-notes BOOK FILE [--dry-run]";

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        QStringList files;
        bool dryRun = false;
        for (const QString& a : args) {
            if (a == QLatin1String("--dry-run"))
                dryRun = true;
            else if (a.startsWith(QLatin1String("--")))
                return usageError(err, kUsage);
            else
                files << a;
        }
        if (files.size() != 2)
            return usageError(err, kUsage);
        const QString& book = files[0];
        const QString& file = files[1];

        const NotesFileRead read = readNotesFile(file);
        if (!read.error.isEmpty()) {
            err << "tessaly-book import-notes: " << shownPath(file)
                << " cannot be imported: " << read.error << ". Nothing was changed.\n";
            return 1;
        }
        DataControl data;
        data.setDatabaseName(book);
        try {
            data.refresh();
        } catch (const BookError& e) {
            err << "tessaly-book import-notes: " << e.message() << '\n';
            return 1;
        }
        const ImportPlan plan = planImport(data, read.notes);
        out << describeImport(plan, file) << '\n';
        if (dryRun || plan.changes.empty())
            return 0;
        const QStringList failures = applyImport(data, plan);
        for (const QString& f : failures)
            err << "tessaly-book import-notes: " << f << '\n';
        out << (plan.changes.size() - std::size_t(failures.size())) << " of " << plan.changes.size()
            << " notes written\n";
        return failures.isEmpty() ? 0 : 1;
    }

    constexpr const char* kHelp
        = R"(Reads an export of All Notes (CSV or Markdown, with or without the sections'
text) back into the book, as File > Import Notes... does: a section without a
note takes the imported one, a section whose note differs keeps both texts (the
imported one first), and notes on sections the book does not have are left
out. Says first what would change; --dry-run stops there. The notes go where
the reading window writes them: into a SQLite book this user may write, else
into the reader's note store.

Exit code 0 when every note was written (or nothing needed to be), 1 when the
file or the book cannot be read or a note could not be written.
)";

    const Registrar registrar({ "import-notes", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
