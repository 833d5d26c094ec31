#include "command.h"
#include "formats/booksource.h"
#include "model/bookstudy.h"
#include "model/datacontrol.h"

#include <QHash>

namespace tessaly::tools {

namespace {

    constexpr const char* kUsage = "study BOOK [--csv]";

    // Every field quoted, quotes doubled: the reader's text as it is kept, for scripts.
    QString csvField(const QString& text)
    {
        QString value = text;
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + value + QLatin1Char('"');
    }

    // A text of several lines, each but the first indented under its label.
    QString indented(const QString& text)
    {
        QString flat = text;
        flat.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        flat.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        flat.replace(QLatin1Char('\n'), QLatin1String("\n    "));
        return flat;
    }

    struct Listing {
        const DataControl& data;
        const BookStudy& study;

        QString pageOf(qint64 section) const
        {
            const std::optional<SectionRecord> row = data.sectionById(section);
            return row ? QString::number(row->page) : QString();
        }

        void text(QTextStream& out) const
        {
            const StudyData& kept = study.data();
            out << "Highlights: " << kept.highlights.size() << '\n';
            for (const Highlight& h : kept.highlights) {
                const std::vector<std::optional<SectionSpan>> placed = study.placement(h.id);
                out << "  " << h.id << ", colour " << h.colour << '\n';
                for (std::size_t i = 0; i < h.spans.size(); ++i) {
                    const HighlightSpan& span = h.spans[i];
                    const std::optional<SectionSpan> now
                        = i < placed.size() ? placed[i] : std::nullopt;
                    if (now) {
                        out << "    page " << pageOf(now->section) << ", section " << now->section
                            << ", start " << now->start << ", length " << now->length << ": \""
                            << indented(span.quote) << "\"\n";
                    } else {
                        out << "    not placed (was section " << span.section << ", start "
                            << span.start << ", length " << span.length << "): \""
                            << indented(span.quote) << "\"\n";
                    }
                }
                if (!h.topics.isEmpty())
                    out << "    topics: " << h.topics.join(QStringLiteral(", ")) << '\n';
                if (!h.comment.isEmpty())
                    out << "    comment: " << indented(h.comment) << '\n';
            }
            QList<qint64> sections = kept.sectionTopics.keys();
            std::sort(sections.begin(), sections.end());
            out << "Sections with topics: " << sections.size() << '\n';
            for (const qint64 id : sections) {
                const QString page = pageOf(id);
                out << "  "
                    << (page.isEmpty() ? QStringLiteral("not in the book")
                                       : QStringLiteral("page ") + page)
                    << ", section " << id << ": "
                    << kept.sectionTopics.value(id).join(QStringLiteral(", ")) << '\n';
            }
            out << "Topics: " << kept.topics.size() << '\n';
            for (const Topic& t : kept.topics)
                out << "  " << t.name << '\n';
        }

        void csv(QTextStream& out) const
        {
            const StudyData& kept = study.data();
            out << "kind,id,part,section,page,start,length,placed,colour,topics,quote,comment\n";
            for (const Highlight& h : kept.highlights) {
                const std::vector<std::optional<SectionSpan>> placed = study.placement(h.id);
                for (std::size_t i = 0; i < h.spans.size(); ++i) {
                    const HighlightSpan& span = h.spans[i];
                    const std::optional<SectionSpan> now
                        = i < placed.size() ? placed[i] : std::nullopt;
                    // Where it lies now; the stored place when it cannot be placed.
                    const SectionSpan at
                        = now.value_or(SectionSpan { span.section, span.start, span.length });
                    out << "highlight," << h.id << ',' << i << ',' << at.section << ','
                        << (now ? pageOf(at.section) : QString()) << ',' << at.start << ','
                        << at.length << ',' << (now ? "yes" : "no") << ',' << h.colour << ','
                        << csvField(h.topics.join(QStringLiteral("; "))) << ','
                        << csvField(span.quote) << ',' << csvField(h.comment) << '\n';
                }
            }
            QList<qint64> sections = kept.sectionTopics.keys();
            std::sort(sections.begin(), sections.end());
            for (const qint64 id : sections) {
                out << "section,,," << id << ',' << pageOf(id) << ",,,,,"
                    << csvField(kept.sectionTopics.value(id).join(QStringLiteral("; "))) << ",,\n";
            }
        }
    };

    int run(const QStringList& args, QTextStream& out, QTextStream& err)
    {
        QStringList words = args;
        const bool asCsv = words.removeAll(QStringLiteral("--csv")) > 0;
        if (words.size() != 1 || words.at(0).startsWith(QLatin1String("--")))
            return usageError(err, kUsage);
        DataControl data;
        data.setDatabaseName(words.at(0));
        try {
            data.refresh();
        } catch (const BookError& e) {
            err << "tessaly-book study: " << e.message() << '\n';
            return 1;
        }
        BookStudy study(data);
        if (const QString refused = study.reload(); !refused.isEmpty()) {
            err << "tessaly-book study: " << refused << '\n';
            return 1;
        }
        if (!study.canKeep()) {
            err << "tessaly-book study: " << words.at(0)
                << " cannot be written and has no note store, so it keeps no highlights or "
                   "topics\n";
        }
        const Listing listing { data, study };
        if (asCsv)
            listing.csv(out);
        else
            listing.text(out);
        return 0;
    }

    constexpr const char* kHelp
        = R"(Lists the reader's highlights and topics of the book, as Tessaly keeps them (in
the book file when this user can write it, else in the note store under the
book's key), for scripts and backups. Nothing is written.

Each highlight with its id and colour (the index of the reader's colour, 0
first), then each stretch of it where it lies in the book's text now (page,
section, and start and length in UTF-16 code units of that section's text)
and the text it quoted, or "not placed" with where it was when that text is
no longer found;
then its topics and its comment. Then the sections given topics, and every
topic by name.

  --csv   one line per stretch of a highlight and per section with topics:
          kind,id,part,section,page,start,length,placed,colour,topics,quote,
          comment; text fields quoted, "" for a quote, topics joined by "; "
)";

    const Registrar registrar({ "study", kUsage, &run, kHelp });

} // namespace

} // namespace tessaly::tools
