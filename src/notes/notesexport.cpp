#include "notes/notesexport.h"

#include "notes/exportwriting.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace tessaly {

namespace {
    const QString kCrLf = QStringLiteral("\r\n");
}

QStringList linesOf(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

// Any ASCII punctuation mark may be escaped in Markdown: these can make markup anywhere in
// a line, and the others only where a line begins.
QString markdownEscaped(const QString& line)
{
    static const QString anywhere = QStringLiteral("\\`*_[]<>#|~!&");
    static const QRegularExpression listStart(QStringLiteral("^(\\s*)([-+=]|\\d+[.)])"));
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        if (anywhere.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    const QRegularExpressionMatch start = listStart.match(out);
    if (start.hasMatch()) {
        const qsizetype mark = start.capturedEnd(2) - 1;
        out.insert(mark, QLatin1Char('\\'));
    }
    return out;
}

// Lines kept as lines: each but a blank one ends in a hard break.
QString markdownBlock(const QString& text, const QString& linePrefix)
{
    QStringList out;
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = markdownEscaped(lines.at(i));
        const bool breakAfter
            = i + 1 < lines.size() && !line.isEmpty() && !lines.at(i + 1).isEmpty();
        out << linePrefix + line + (breakAfter ? QStringLiteral("\\") : QString());
    }
    return out.join(kCrLf);
}

QString htmlLines(const QString& text)
{
    return linesOf(text.toHtmlEscaped()).join(QStringLiteral("<br>") + kCrLf);
}

// RFC 4180, every field quoted, the text's own line ends kept inside it, so that the file
// reads back to the same notes. A spreadsheet takes a cell that begins with = + - @ as a
// formula: such a note starts with an apostrophe, which shows it as text; so does one that
// begins with an apostrophe, which the spreadsheet (and the import) would take away.
QString csvField(const QString& text)
{
    QString value = text;
    static const QString formulaStart = QStringLiteral("=+-@'");
    if (!value.isEmpty() && formulaStart.contains(value.front()))
        value.prepend(QLatin1Char('\''));
    value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

namespace {

    QString sectionLabel(const NoteEntry& e)
    {
        const QString page = QString::number(e.page);
        const QString id = QString::number(e.id);
        if (e.heading.isEmpty())
            return QCoreApplication::translate("tessaly::NotesExport", "Page %1, section %2")
                .arg(page, id);
        return QCoreApplication::translate("tessaly::NotesExport", "Page %1, section %2 (%3)")
            .arg(page, id, e.heading);
    }

    QString markdown(const std::vector<NoteEntry>& entries, bool withText, const QString& title)
    {
        QString out = QStringLiteral("# ") + markdownEscaped(title) + kCrLf;
        for (const NoteEntry& e : entries) {
            out += kCrLf + QStringLiteral("## ") + markdownEscaped(sectionLabel(e)) + kCrLf + kCrLf
                + markdownBlock(e.note, QString()) + kCrLf;
            if (withText)
                out += kCrLf + markdownBlock(e.body, QStringLiteral("> ")) + kCrLf;
        }
        return out;
    }

    QString html(const std::vector<NoteEntry>& entries, bool withText, const QString& title)
    {
        const QString escapedTitle = title.toHtmlEscaped();
        QString out = QStringLiteral("<!DOCTYPE html>") + kCrLf
            + QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + escapedTitle
            + QStringLiteral("</title></head><body>") + kCrLf + QStringLiteral("<h1>")
            + escapedTitle + QStringLiteral("</h1>") + kCrLf;
        for (const NoteEntry& e : entries) {
            out += QStringLiteral("<section>") + kCrLf + QStringLiteral("<h2>")
                + sectionLabel(e).toHtmlEscaped() + QStringLiteral("</h2>") + kCrLf
                + QStringLiteral("<p>") + htmlLines(e.note) + QStringLiteral("</p>") + kCrLf;
            if (withText) {
                out += QStringLiteral("<blockquote>") + htmlLines(e.body)
                    + QStringLiteral("</blockquote>") + kCrLf;
            }
            out += QStringLiteral("</section>") + kCrLf;
        }
        out += QStringLiteral("</body></html>") + kCrLf;
        return out;
    }

    QString plainText(const std::vector<NoteEntry>& entries, bool withText, const QString& title)
    {
        QString out = title + kCrLf;
        for (const NoteEntry& e : entries) {
            out += kCrLf + sectionLabel(e) + kCrLf + linesOf(e.note).join(kCrLf) + kCrLf;
            if (withText)
                out += QCoreApplication::translate("tessaly::NotesExport", "Section text:") + kCrLf
                    + linesOf(e.body).join(kCrLf) + kCrLf;
        }
        return out;
    }

    QString csv(const std::vector<NoteEntry>& entries, bool withText)
    {
        QStringList header { QStringLiteral("page"), QStringLiteral("section"),
            QStringLiteral("heading"), QStringLiteral("note") };
        if (withText)
            header << QStringLiteral("text");
        // Without a byte order mark a spreadsheet reads the file in the system's 8-bit code
        // page, and every letter beyond ASCII comes out garbled.
        QString out = QChar(QChar::ByteOrderMark) + header.join(QLatin1Char(',')) + kCrLf;
        for (const NoteEntry& e : entries) {
            QStringList fields { QString::number(e.page), QString::number(e.id),
                csvField(e.heading), csvField(e.note) };
            if (withText)
                fields << csvField(e.body);
            out += fields.join(QLatin1Char(',')) + kCrLf;
        }
        return out;
    }

    struct PlanLines {
        QString title;
        QString summary;
        QStringList days;
        QStringList progress;
    };

    PlanLines planLines(const ReadingPlan& plan, const std::vector<PlanSection>& sections)
    {
        QHash<qint64, QString> headingOf;
        for (const PlanSection& s : sections)
            headingOf.insert(s.id, s.heading);
        PlanLines lines;
        lines.title = QCoreApplication::translate("tessaly::NotesExport", "Reading plan");
        const QString start = plan.start.toString(Qt::ISODate);
        QString span;
        if (plan.kind == PlanKind::Days)
            span = plan.length == 1
                ? QCoreApplication::translate("tessaly::NotesExport", "One day, %1").arg(start)
                : QCoreApplication::translate("tessaly::NotesExport", "%Ln days from %1",
                    "more than one day", int(plan.length))
                      .arg(start);
        else
            span = plan.length == 1
                ? QCoreApplication::translate(
                    "tessaly::NotesExport", "One of the 19-day months from %1")
                      .arg(start)
                : QCoreApplication::translate("tessaly::NotesExport",
                    "%Ln of the 19-day months from %1", "more than one month", int(plan.length))
                      .arg(start);
        lines.summary = span + QStringLiteral(", ")
            + (plan.headings.isEmpty()
                    ? QCoreApplication::translate("tessaly::NotesExport", "the whole book")
                    : QCoreApplication::translate("tessaly::NotesExport", "the headings %1")
                          .arg(plan.headings.join(QStringLiteral(", "))))
            + QStringLiteral("; ")
            + QCoreApplication::translate("tessaly::NotesExport", "%1% read")
                  .arg(wholeProgress(plan, sections).percent())
            + QLatin1Char('.');
        for (qsizetype i = 0; i < plan.days.size(); ++i) {
            const PlanDay& day = plan.days.at(i);
            QString what = QCoreApplication::translate("tessaly::NotesExport", "nothing to read");
            if (!day.sections.isEmpty()) {
                const QString first = headingOf.value(day.sections.front());
                const QString last = headingOf.value(day.sections.back());
                what = QCoreApplication::translate("tessaly::NotesExport", "sections %1 to %2")
                           .arg(day.sections.front())
                           .arg(day.sections.back());
                if (!first.isEmpty())
                    what += QStringLiteral(" (")
                        + (first == last
                                ? first
                                : QCoreApplication::translate("tessaly::NotesExport", "%1 to %2")
                                      .arg(first, last))
                        + QLatin1Char(')');
                if (isDayRead(plan, day))
                    what += QStringLiteral(", ")
                        + QCoreApplication::translate("tessaly::NotesExport", "read");
            }
            lines.days << QCoreApplication::translate("tessaly::NotesExport", "Day %1, %2: %3")
                              .arg(QString::number(i + 1), day.date.toString(Qt::ISODate), what);
        }
        for (const PlanProgress& heading : headingProgress(plan, sections)) {
            lines.progress << QCoreApplication::translate("tessaly::NotesExport", "%1: %2% read")
                                  .arg(heading.title.isEmpty() ? QCoreApplication::translate(
                                           "tessaly::NotesExport", "Before the first heading")
                                                               : heading.title)
                                  .arg(heading.percent());
        }
        return lines;
    }

} // namespace

NotesFormatInfo notesFormatInfo(NotesFormat format)
{
    const std::array<NotesFormatInfo, 4> formats { {
        { QCoreApplication::translate("tessaly::NotesExport", "Markdown"), QStringLiteral("md"),
            QCoreApplication::translate("tessaly::NotesExport", "Markdown (*.md)")
                + QStringLiteral("|*.md") },
        { QCoreApplication::translate("tessaly::NotesExport", "HTML"), QStringLiteral("html"),
            QCoreApplication::translate("tessaly::NotesExport", "HTML (*.html)")
                + QStringLiteral("|*.html") },
        { QCoreApplication::translate("tessaly::NotesExport", "Plain text"), QStringLiteral("txt"),
            QCoreApplication::translate("tessaly::NotesExport", "Text File (*.txt)")
                + QStringLiteral("|*.txt") },
        { QCoreApplication::translate("tessaly::NotesExport", "CSV"), QStringLiteral("csv"),
            QCoreApplication::translate("tessaly::NotesExport", "CSV (*.csv)")
                + QStringLiteral("|*.csv") },
    } };
    return formats[std::size_t(format)];
}

QString notesDocument(
    const std::vector<NoteEntry>& entries, NotesFormat format, bool withText, const QString& title)
{
    switch (format) {
    case NotesFormat::Markdown:
        return markdown(entries, withText, title);
    case NotesFormat::Html:
        return html(entries, withText, title);
    case NotesFormat::Text:
        return plainText(entries, withText, title);
    case NotesFormat::Csv:
        return csv(entries, withText);
    }
    return QString();
}

QString notesDocument(const std::vector<NoteEntry>& entries, NotesFormat format, bool withText,
    const QString& title, const ReadingPlan& plan, const std::vector<PlanSection>& sections)
{
    QString out = notesDocument(entries, format, withText, title);
    const PlanLines lines = planLines(plan, sections);
    switch (format) {
    case NotesFormat::Markdown: {
        out += kCrLf + QStringLiteral("# ") + markdownEscaped(lines.title) + kCrLf + kCrLf
            + markdownEscaped(lines.summary) + kCrLf + kCrLf;
        for (const QString& line : lines.progress + QStringList { QString() } + lines.days)
            out += line.isEmpty() ? kCrLf : QStringLiteral("- ") + markdownEscaped(line) + kCrLf;
        break;
    }
    case NotesFormat::Html: {
        QString section = QStringLiteral("<section>") + kCrLf + QStringLiteral("<h1>")
            + lines.title.toHtmlEscaped() + QStringLiteral("</h1>") + kCrLf + QStringLiteral("<p>")
            + lines.summary.toHtmlEscaped() + QStringLiteral("</p>") + kCrLf;
        for (const QStringList& list : { lines.progress, lines.days }) {
            section += QStringLiteral("<ul>") + kCrLf;
            for (const QString& line : list)
                section += QStringLiteral("<li>") + line.toHtmlEscaped() + QStringLiteral("</li>")
                    + kCrLf;
            section += QStringLiteral("</ul>") + kCrLf;
        }
        section += QStringLiteral("</section>") + kCrLf;
        out.insert(out.lastIndexOf(QStringLiteral("</body>")), section);
        break;
    }
    case NotesFormat::Text:
        out += kCrLf + lines.title + kCrLf + lines.summary + kCrLf
            + (lines.progress + QStringList { QString() } + lines.days).join(kCrLf) + kCrLf;
        break;
    case NotesFormat::Csv:
        break;
    }
    return out;
}

} // namespace tessaly
