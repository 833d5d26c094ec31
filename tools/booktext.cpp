#include "booktext.h"

namespace tessaly::tools {

QStringList BookText::headings() const
{
    QStringList out;
    for (const Section& s : sections) {
        if (s.roman)
            out << *s.roman;
    }
    return out;
}

ParseResult parseBookText(const QString& source)
{
    ParseResult r;
    QStringList lines = source.split(QLatin1Char('\n'));
    qint64 page = 1;
    std::optional<QString> pendingRoman;
    int pendingRomanLine = 0;
    QStringList paragraph;
    int paragraphLine = 0;
    bool haveTitle = false;

    auto error = [&r](int line, const QString& what) {
        r.errors << QStringLiteral("line %1: %2").arg(line).arg(what);
    };
    auto endParagraph = [&] {
        if (paragraph.isEmpty())
            return;
        BookText::Section s;
        s.page = page;
        s.roman = pendingRoman;
        s.body = paragraph.join(QLatin1Char(' '));
        s.line = paragraphLine;
        r.book.sections.push_back(std::move(s));
        paragraph.clear();
        pendingRoman.reset();
    };

    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();

        if (trimmed.isEmpty()) {
            endParagraph();
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('\\'))) {
            // An escaped line is text, whatever it starts with.
            if (paragraph.isEmpty())
                paragraphLine = lineNo;
            paragraph << trimmed.mid(1).trimmed();
            continue;
        }
        if (trimmed.startsWith(QLatin1String("# ")) || trimmed == QLatin1String("#")) {
            endParagraph();
            const QString title = trimmed.mid(1).trimmed();
            if (haveTitle)
                error(lineNo, QStringLiteral("a second title; the book has one"));
            else if (title.isEmpty())
                error(lineNo, QStringLiteral("the title is empty"));
            r.book.title = title;
            haveTitle = true;
            continue;
        }
        if (trimmed.startsWith(QLatin1String("@page"))) {
            endParagraph();
            bool ok = false;
            const QString number = trimmed.mid(5).trimmed();
            const qint64 n = number.toLongLong(&ok);
            if (!ok || n < 1)
                error(lineNo,
                    QStringLiteral("'@page' needs a page number of 1 or more, not '%1'")
                        .arg(number));
            else if (n < page)
                error(lineNo,
                    QStringLiteral("page %1 comes after page %2; pages only go up")
                        .arg(n)
                        .arg(page));
            else
                page = n;
            continue;
        }
        if (trimmed.startsWith(QLatin1String("=="))) {
            endParagraph();
            const QString label = trimmed.mid(2).trimmed();
            if (label.isEmpty())
                error(lineNo, QStringLiteral("the heading label is empty"));
            else if (pendingRoman)
                error(lineNo,
                    QStringLiteral("a second heading label before the section of the "
                                   "one on line %1")
                        .arg(pendingRomanLine));
            else {
                pendingRoman = label;
                pendingRomanLine = lineNo;
            }
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('@')))
            error(lineNo,
                QStringLiteral("unknown directive '%1' (write '\\%1' for text)")
                    .arg(trimmed.section(QLatin1Char(' '), 0, 0)));
        if (paragraph.isEmpty())
            paragraphLine = lineNo;
        paragraph << trimmed;
    }
    endParagraph();

    if (pendingRoman)
        error(pendingRomanLine,
            QStringLiteral("the heading label '%1' has no section after it").arg(*pendingRoman));
    if (!haveTitle)
        r.errors << QStringLiteral("the source has no '# Title' line");
    if (r.book.sections.empty())
        r.errors << QStringLiteral("the source holds no sections");
    return r;
}

} // namespace tessaly::tools
