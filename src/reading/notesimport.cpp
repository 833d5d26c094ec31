#include "reading/notesimport.h"

#include "formats/booksource.h"
#include "model/datacontrol.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tessaly {

namespace {

    QString tr(const char* text)
    {
        return QCoreApplication::translate("tessaly::NotesImport", text);
    }

    // The file's lines, whichever line ends an editor left it with.
    QStringList fileLines(const QString& text)
    {
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n"));
        return text.split(lineEnd);
    }

    // Several notes on one section are kept together, as notes meeting on one section are.
    void addNote(std::vector<ImportedNote>& notes, QMap<qint64, std::size_t>& at, qint64 id,
        const QString& note)
    {
        if (const auto it = at.constFind(id); it != at.constEnd()) {
            ImportedNote& earlier = notes[*it];
            earlier.note = mergeChangedNote(earlier.note, note).value_or(earlier.note);
            return;
        }
        at.insert(id, notes.size());
        notes.push_back({ id, note });
    }

    // RFC 4180 records; the fields of a record in order. False when a quote is never closed.
    bool csvRecords(const QString& text, std::vector<QStringList>& records)
    {
        QStringList record;
        QString field;
        bool quoted = false;
        bool fieldStarted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                if (c == u'"') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        field += u'"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
                continue;
            }
            if (c == u'"' && field.isEmpty() && !fieldStarted) {
                quoted = true;
                fieldStarted = true;
            } else if (c == u',') {
                record << field;
                field.clear();
                fieldStarted = false;
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                    ++i;
                record << field;
                records.push_back(record);
                record.clear();
                field.clear();
                fieldStarted = false;
            } else {
                field += c;
                fieldStarted = true;
            }
        }
        if (quoted)
            return false;
        if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
            record << field;
            records.push_back(record);
        }
        return true;
    }

    // The export's guard against spreadsheet formulas, taken off again.
    QString csvNote(const QString& field)
    {
        return field.startsWith(u'\'') ? field.mid(1) : field;
    }

    // A line of the export with its escapes taken out; `hardBreak` tells of the backslash that
    // ends a line followed by another.
    QString markdownUnescaped(const QString& line)
    {
        QString out;
        out.reserve(line.size());
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == u'\\') {
                if (i + 1 == line.size())
                    break; // the hard break
                const QChar next = line.at(i + 1);
                if (next.unicode() < 128 && (next.isPunct() || next.isSymbol())) {
                    out += next;
                    ++i;
                    continue;
                }
            }
            out += c;
        }
        return out;
    }

    // The section of a heading as the export writes it ("Page 5, section 9 (II)"), in the
    // language of the moment or in English.
    std::optional<qint64> headingSection(const QString& heading)
    {
        QStringList templates;
        for (const QString& t :
            { QCoreApplication::translate("tessaly::NotesExport", "Page %1, section %2 (%3)"),
                QCoreApplication::translate("tessaly::NotesExport", "Page %1, section %2"),
                QStringLiteral("Page %1, section %2 (%3)"),
                QStringLiteral("Page %1, section %2") }) {
            if (!templates.contains(t))
                templates << t;
        }
        for (const QString& t : templates) {
            // The template's text taken literally, its places filled by what they hold.
            QString pattern;
            qsizetype from = 0;
            static const QRegularExpression place(QStringLiteral("%([123])"));
            for (auto it = place.globalMatch(t); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                pattern += QRegularExpression::escape(t.mid(from, m.capturedStart() - from));
                const QString which = m.captured(1);
                pattern += which == u"1" ? QStringLiteral("(?<page>-?\\d+)")
                    : which == u"2"      ? QStringLiteral("(?<id>-?\\d+)")
                                         : QStringLiteral(".*");
                from = m.capturedEnd();
            }
            pattern += QRegularExpression::escape(t.mid(from));
            const QRegularExpression re(QLatin1Char('^') + pattern + QLatin1Char('$'),
                QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch m = re.match(heading);
            bool ok = false;
            const qint64 id = m.captured(u"id").toLongLong(&ok);
            if (m.hasMatch() && ok)
                return id;
        }
        return std::nullopt;
    }

} // namespace

int ImportPlan::added() const
{
    return int(
        std::count_if(changes.begin(), changes.end(), [](const Change& c) { return !c.merged; }));
}

int ImportPlan::merged() const
{
    return int(changes.size()) - added();
}

NotesFileRead parseNotesCsv(const QString& text)
{
    NotesFileRead read;
    QString body = text;
    if (body.startsWith(QChar(QChar::ByteOrderMark)))
        body.remove(0, 1);
    std::vector<QStringList> records;
    if (!csvRecords(body, records)) {
        read.error = tr("a quoted field is never closed: the file ends inside it");
        return read;
    }
    if (records.empty()) {
        read.error = tr("it is empty");
        return read;
    }
    const QStringList header = records.front();
    const qsizetype idColumn = header.indexOf(QStringLiteral("section"));
    const qsizetype noteColumn = header.indexOf(QStringLiteral("note"));
    if (idColumn < 0 || noteColumn < 0) {
        read.error = tr("its first line does not name the columns \"section\" and \"note\"");
        return read;
    }
    QMap<qint64, std::size_t> at;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const QStringList& record = records[r];
        if (record.size() == 1 && record.front().isEmpty())
            continue; // a blank line
        bool ok = false;
        const qint64 id = idColumn < record.size() ? record[idColumn].toLongLong(&ok) : 0;
        if (!ok || record.size() != header.size()) {
            read.error = tr("record %1 is not one of a section and its note").arg(r + 1);
            read.notes.clear();
            return read;
        }
        addNote(read.notes, at, id, csvNote(record[noteColumn]));
    }
    return read;
}

NotesFileRead parseNotesMarkdown(const QString& text)
{
    NotesFileRead read;
    const QStringList lines = fileLines(text);
    if (lines.isEmpty() || !lines.front().startsWith(QStringLiteral("# "))) {
        read.error = tr("it does not begin with a \"# \" title line");
        return read;
    }
    QMap<qint64, std::size_t> at;
    qsizetype i = 1;
    while (i < lines.size()) {
        const QString& line = lines.at(i);
        if (line.isEmpty()) {
            ++i;
            continue;
        }
        const std::optional<qint64> id = line.startsWith(QStringLiteral("## "))
            ? headingSection(markdownUnescaped(line.mid(3)))
            : std::nullopt;
        if (!id || i + 1 >= lines.size() || !lines.at(i + 1).isEmpty()) {
            read.error = tr("line %1 is not the heading of a section's note").arg(i + 1);
            read.notes.clear();
            return read;
        }
        // The note's lines run to the next heading or the section's text, after one blank
        // line that is the export's own.
        qsizetype end = i + 2;
        while (end < lines.size() && !lines.at(end).startsWith(QStringLiteral("## "))
            && !lines.at(end).startsWith(QStringLiteral("> ")) && lines.at(end) != u">")
            ++end;
        QStringList note;
        for (qsizetype k = i + 2; k < end; ++k)
            note << markdownUnescaped(lines.at(k));
        if (!note.isEmpty() && note.last().isEmpty())
            note.removeLast();
        addNote(read.notes, at, *id, note.join(QStringLiteral("\r\n")));
        // The section's text, if the export has it, is the book's and not taken.
        while (end < lines.size() && !lines.at(end).startsWith(QStringLiteral("## ")))
            ++end;
        i = end;
    }
    return read;
}

NotesFileRead readNotesFile(const QString& path)
{
    NotesFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        read.error = tr("it is not UTF-8 text");
        return read;
    }
    if (text.contains(QChar(0))) {
        read.error = tr("it holds a NUL character, which no notes file does");
        return read;
    }
    QString start = text.left(64);
    if (start.startsWith(QChar(QChar::ByteOrderMark)))
        start.remove(0, 1);
    if (start.startsWith(QStringLiteral("# ")))
        return parseNotesMarkdown(text);
    if (start.startsWith(QStringLiteral("page,")) || start.startsWith(QStringLiteral("\"page\"")))
        return parseNotesCsv(text);
    read.error = tr("it is neither a CSV nor a Markdown export of All Notes");
    return read;
}

ImportPlan planImport(const DataControl& book, const std::vector<ImportedNote>& notes)
{
    ImportPlan plan;
    for (const ImportedNote& n : notes) {
        const std::optional<SectionRecord> row = book.sectionById(n.id);
        if (!row) {
            plan.missing << n.id;
            continue;
        }
        const QString stored = row->note.value_or(QString());
        if (stored.trimmed().isEmpty()) {
            if (n.note.trimmed().isEmpty() || n.note == stored)
                ++plan.unchanged;
            else
                plan.changes.push_back({ n.id, n.note, false });
            continue;
        }
        const std::optional<QString> merged = mergeChangedNote(stored, n.note);
        if (!merged || *merged == stored)
            ++plan.unchanged;
        else
            plan.changes.push_back({ n.id, *merged, true });
    }
    return plan;
}

QString describeImport(const ImportPlan& plan, const QString& file)
{
    QString text = tr("Importing %1 brings:\n\nnew notes: %2\nnotes that differ from the "
                      "book's, merged with both texts kept: %3\nnotes the book holds already: %4")
                       .arg(shownPath(file))
                       .arg(plan.added())
                       .arg(plan.merged())
                       .arg(plan.unchanged);
    if (!plan.missing.isEmpty()) {
        QStringList ids;
        for (const qint64 id : plan.missing.mid(0, 10))
            ids << QString::number(id);
        if (plan.missing.size() > 10)
            ids << QStringLiteral("...");
        text += QLatin1Char('\n')
            + tr("notes on sections this book does not have, left out: %1 (%2)")
                  .arg(plan.missing.size())
                  .arg(ids.join(QStringLiteral(", ")));
    }
    return text;
}

QStringList applyImport(DataControl& book, const ImportPlan& plan)
{
    QStringList failures;
    for (const ImportPlan::Change& c : plan.changes) {
        const NoteWrite write = book.writeNote(c.id, c.note);
        if (write.failed())
            failures << write.reason;
    }
    return failures;
}

} // namespace tessaly
