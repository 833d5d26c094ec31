#include "output/highlightoutput.h"

#include "model/bookstudy.h"
#include "settings/highlightcolours.h"
#include "view/pagemarks.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextCursor>

namespace tessaly {

namespace {

    // A print box keeps each CR LF of its text as one line end: the place of a page character
    // in its document.
    int documentPosition(const QString& text, int offset)
    {
        int position = offset;
        for (int i = 1; i < offset && i < text.size(); ++i)
            if (text.at(i) == QLatin1Char('\n') && text.at(i - 1) == QLatin1Char('\r'))
                --position;
        return position;
    }

} // namespace

QList<QTextEdit::ExtraSelection> highlightMarksFor(
    const ComposedPage& page, const BookStudy& study, const QPlainTextEdit& box)
{
    const QColor base = box.palette().color(QPalette::Base);
    const QColor text = box.palette().color(QPalette::Text);
    QList<QTextEdit::ExtraSelection> marks;
    for (const PageSection& section : page.sections) {
        for (const BookStudy::PlacedSpan& placed : study.inSection(section.id)) {
            const std::optional<TextHit> range = pageRange(page, placed.span);
            if (!range || range->length == 0)
                continue;
            QTextCursor cursor(box.document());
            cursor.setPosition(documentPosition(page.text, range->start));
            cursor.setPosition(
                documentPosition(page.text, range->start + range->length), QTextCursor::KeepAnchor);
            QTextCharFormat look;
            look.setBackground(highlightBackground(highlightHue(placed.colour), base, text));
            look.setForeground(text);
            marks.append({ cursor, look });
        }
    }
    return marks;
}

QString highlightLines(
    const ComposedPage& page, const BookStudy& study, const DisplaySettings& settings)
{
    const QString crLf = QStringLiteral("\r\n");
    QString lines;
    QSet<QString> listed;
    for (const PageSection& section : page.sections) {
        for (const BookStudy::PlacedSpan& placed : study.inSection(section.id)) {
            // One line for a highlight, however many sections of the page it runs over.
            if (listed.contains(placed.id))
                continue;
            listed.insert(placed.id);
            const Highlight* h = study.data().highlight(placed.id);
            if (!h)
                continue;
            QStringList quoted;
            for (const HighlightSpan& span : h->spans)
                quoted << span.quote;
            QString line
                = QCoreApplication::translate("tessaly::PageOutput", "\"%1\" (%2)")
                      .arg(quoted.join(QLatin1Char(' ')), highlightName(settings, h->colour));
            if (!h->comment.isEmpty())
                line += QStringLiteral(": ") + h->comment;
            lines += line + crLf;
        }
    }
    if (lines.isEmpty())
        return {};
    return QCoreApplication::translate("tessaly::PageOutput", "Highlights:") + crLf + lines;
}

} // namespace tessaly
