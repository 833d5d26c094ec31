#include "notes/studyexport.h"

#include "notes/exportwriting.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

    const QString kCrLf = QStringLiteral("\r\n");

    QString entryLabel(const StudyEntry& e)
    {
        const QString id = QString::number(e.section);
        if (!e.placed)
            return QCoreApplication::translate(
                "tessaly::StudyExport", "Not placed (was in section %1)")
                .arg(id);
        const QString page = QString::number(e.page);
        if (e.heading.isEmpty())
            return QCoreApplication::translate("tessaly::StudyExport", "Page %1, section %2")
                .arg(page, id);
        return QCoreApplication::translate("tessaly::StudyExport", "Page %1, section %2 (%3)")
            .arg(page, id, e.heading);
    }

    QString topicsText(const StudyEntry& e)
    {
        return e.topics.join(QStringLiteral(", "));
    }

    // The lines under the quote: the colour of a highlight and the topics, where there are any.
    QStringList detailLines(const StudyEntry& e)
    {
        QStringList lines;
        if (e.isHighlight())
            lines << QCoreApplication::translate("tessaly::StudyExport", "Colour: %1")
                         .arg(e.colourName);
        if (!e.topics.isEmpty())
            lines << QCoreApplication::translate("tessaly::StudyExport", "Topics: %1")
                         .arg(topicsText(e));
        return lines;
    }

    QString markdown(const std::vector<StudyEntry>& entries, const QString& title)
    {
        QString out = QStringLiteral("# ") + markdownEscaped(title) + kCrLf;
        for (const StudyEntry& e : entries) {
            out += kCrLf + QStringLiteral("## ") + markdownEscaped(entryLabel(e)) + kCrLf + kCrLf
                + markdownBlock(e.quote, QStringLiteral("> ")) + kCrLf;
            const QStringList details = detailLines(e);
            if (!details.isEmpty())
                out += kCrLf + markdownBlock(details.join(kCrLf), QString()) + kCrLf;
            if (!e.note.isEmpty())
                out += kCrLf + markdownBlock(e.note, QString()) + kCrLf;
        }
        return out;
    }

    QString html(const std::vector<StudyEntry>& entries, const QString& title)
    {
        const QString escapedTitle = title.toHtmlEscaped();
        QString out = QStringLiteral("<!DOCTYPE html>") + kCrLf
            + QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + escapedTitle
            + QStringLiteral("</title></head><body>") + kCrLf + QStringLiteral("<h1>")
            + escapedTitle + QStringLiteral("</h1>") + kCrLf;
        for (const StudyEntry& e : entries) {
            out += QStringLiteral("<section>") + kCrLf + QStringLiteral("<h2>")
                + entryLabel(e).toHtmlEscaped() + QStringLiteral("</h2>") + kCrLf
                + QStringLiteral("<blockquote>") + htmlLines(e.quote)
                + QStringLiteral("</blockquote>") + kCrLf;
            const QStringList details = detailLines(e);
            if (!details.isEmpty())
                out += QStringLiteral("<p>") + htmlLines(details.join(kCrLf))
                    + QStringLiteral("</p>") + kCrLf;
            if (!e.note.isEmpty())
                out += QStringLiteral("<p>") + htmlLines(e.note) + QStringLiteral("</p>") + kCrLf;
            out += QStringLiteral("</section>") + kCrLf;
        }
        out += QStringLiteral("</body></html>") + kCrLf;
        return out;
    }

    QString plainText(const std::vector<StudyEntry>& entries, const QString& title)
    {
        QString out = title + kCrLf;
        for (const StudyEntry& e : entries) {
            out += kCrLf + entryLabel(e) + kCrLf + linesOf(e.quote).join(kCrLf) + kCrLf;
            for (const QString& line : detailLines(e))
                out += line + kCrLf;
            if (!e.note.isEmpty())
                out += QCoreApplication::translate("tessaly::StudyExport", "Note:") + kCrLf
                    + linesOf(e.note).join(kCrLf) + kCrLf;
        }
        return out;
    }

    QString csv(const std::vector<StudyEntry>& entries)
    {
        const QStringList header { QStringLiteral("kind"), QStringLiteral("page"),
            QStringLiteral("section"), QStringLiteral("heading"), QStringLiteral("quote"),
            QStringLiteral("colour"), QStringLiteral("topics"), QStringLiteral("note") };
        // The byte order mark, as in the notes export: a spreadsheet then reads UTF-8.
        QString out = QChar(QChar::ByteOrderMark) + header.join(QLatin1Char(',')) + kCrLf;
        for (const StudyEntry& e : entries) {
            const QString kind
                = e.isHighlight() ? QStringLiteral("highlight") : QStringLiteral("section");
            // A highlight not placed has no page of its own now.
            const QString page = e.placed ? QString::number(e.page) : QString();
            const QStringList fields { kind, page, QString::number(e.section), csvField(e.heading),
                csvField(e.quote), csvField(e.colourName),
                csvField(e.topics.join(QStringLiteral("; "))), csvField(e.note) };
            out += fields.join(QLatin1Char(',')) + kCrLf;
        }
        return out;
    }

} // namespace

QString studyDocument(
    const std::vector<StudyEntry>& entries, NotesFormat format, const QString& title)
{
    switch (format) {
    case NotesFormat::Markdown:
        return markdown(entries, title);
    case NotesFormat::Html:
        return html(entries, title);
    case NotesFormat::Text:
        return plainText(entries, title);
    case NotesFormat::Csv:
        return csv(entries);
    }
    return QString();
}

} // namespace tessaly
