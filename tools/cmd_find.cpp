#include "command.h"
#include "formats/booksource.h"
#include "reading/findtext.h"
#include "reading/sectionlisting.h"
#include "valueoption.h"

namespace tessaly::tools {

namespace {

    constexpr const char* kUsage
        = "find BOOK TEXT [--whole-word] [--exact] [--word-forms] [--heading LABEL]... "
          "[--pages FIRST-LAST]";

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        QStringList words = args;
        const bool wholeWord = words.removeAll(QStringLiteral("--whole-word")) > 0;
        const bool exact = words.removeAll(QStringLiteral("--exact")) > 0;
        const bool wordForms = words.removeAll(QStringLiteral("--word-forms")) > 0;
        SearchScope scope;
        QString optionError;
        if (!takeScopeOptions(words, scope, &optionError)) {
            err << "tessaly-book find: " << optionError << '\n';
            return kUsageError;
        }
        if (words.size() != 2) {
            return usageError(err, kUsage);
        }
        const QString text = words.at(1).trimmed();
        if (text.isEmpty()) {
            err << "tessaly-book find: the text to look for is empty\n";
            return kUsageError;
        }
        try {
            listMatchingSections(words.at(0),
                scoped(wordForms
                        ? Criterion::wordForms(Field::Body, text, wholeWord, matchModeFor(exact))
                        : findCriterion(text, wholeWord, matchModeFor(exact)),
                    scope),
                out);
        } catch (const BookError& e) {
            err << "tessaly-book find: " << e.message() << '\n';
            return 1;
        }
        return 0;
    }

    constexpr const char* kHelp
        = R"(Lists the sections whose text holds TEXT, as the reading window's Find does:
letter case, accents and apostrophes are ignored, typographic quotes, dashes
and no-break spaces match their plain forms, * ? # and [list] are patterns,
every other character (quotes too) stands for itself. With --whole-word the
text must stand between non-word characters or at the ends of the section.
With --exact only letter case is ignored. With --word-forms the words of TEXT
are found in their English forms (pray finds prayed, praying and prayer; with
--whole-word the stems must be the same: pray finds prayed, not prayer).

--heading LABEL looks only in the part of the book that heading opens (from
the section labelled LABEL to the next labelled one; give it again for more
headings), --pages FIRST-LAST (or FIRST, or FIRST- to the end) only in the
sections on those pages; both together, in the sections that are in both.

Prints one line per section in the headers index's form (" Page: 7  text...")
and then the number of sections found.
)";

    const Registrar registrar({ "find", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
