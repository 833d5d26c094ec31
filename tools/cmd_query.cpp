#include "command.h"
#include "formats/booksource.h"
#include "reading/querybuild.h"
#include "reading/sectionlisting.h"
#include "valueoption.h"

namespace tessaly::tools {

namespace {

    constexpr const char* kUsage
        = "query BOOK TERM [AND|AND NOT|OR|NEAR TERM]... [--exact] [--word-forms] "
          "[--near-words N] [--near-sections K] [--heading LABEL]... "
          "[--pages FIRST-LAST]";

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        QStringList words = args;
        const bool exact = words.removeAll(QStringLiteral("--exact")) > 0;
        const bool wordForms = words.removeAll(QStringLiteral("--word-forms")) > 0;
        NearReach reach;
        QString optionError;
        if (!takeNumberOption(
                words, QStringLiteral("--near-words"), 0, 999, reach.words, &optionError)
            || !takeNumberOption(
                words, QStringLiteral("--near-sections"), 0, 99, reach.sections, &optionError)) {
            err << "tessaly-book query: " << optionError << '\n';
            return kUsageError;
        }
        SearchScope scope;
        if (!takeScopeOptions(words, scope, &optionError)) {
            err << "tessaly-book query: " << optionError << '\n';
            return kUsageError;
        }
        if (words.size() < 2) {
            return usageError(err, kUsage);
        }
        QString error;
        const auto terms = parseQueryWords(words.mid(1), &error);
        if (!terms) {
            err << "tessaly-book query: " << error << '\n';
            return kUsageError;
        }
        const auto where = buildQueryCriterion(*terms, matchModeFor(exact), reach, wordForms);
        if (!where) {
            err << "tessaly-book query: the first term is empty\n";
            return kUsageError;
        }
        try {
            listMatchingSections(words.at(0), scoped(*where, scope), out);
        } catch (const BookError& e) {
            err << "tessaly-book query: " << e.message() << '\n';
            return 1;
        }
        return 0;
    }

    constexpr const char* kHelp
        = R"(Lists the sections that hold the terms, as the reading window's Query does:
each term is looked for anywhere in a section's text (letter case, accents and
apostrophes ignored, * ? # and [list] are patterns), and a term is used as
typed (blanks included). NEAR binds tightest, then AND and AND NOT, then OR:
a OR b AND NOT c NEAR d is a OR (b AND NOT (c NEAR d)). A NEAR joins a term to
the one before it: both within --near-words N words of each other in one
section (10 unless told; words counted over the folded text), or, with
--near-sections K above 0, anywhere in sections at most K apart. Up to seven terms, as the
window has boxes for; empty terms after the first are left out. With --exact
only letter case is ignored.

--heading LABEL and --pages FIRST-LAST keep to a part of the book, and
--word-forms finds each term in its word forms, as with find.

Example: tessaly-book query orvane.mdb faith AND love OR hope
  finds the sections holding both faith and love, and those holding hope.
Example: tessaly-book query orvane.mdb wisdom NEAR understanding --near-words 5

Prints one line per section in the headers index's form (" Page: 7  text...")
and then the number of sections found.
)";

    const Registrar registrar({ "query", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
