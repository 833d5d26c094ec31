#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The reader's text as the exports of notes, highlights and topics write it: every format keeps
// it as text, so a note never turns into markup or a formula.

// Split at CR LF, a lone CR or a lone LF.
QStringList linesOf(const QString& text);
// One line with whatever Markdown would read as markup escaped.
QString markdownEscaped(const QString& line);
// Lines kept as lines, each with linePrefix ("> " for a quote), joined with CR LF.
QString markdownBlock(const QString& text, const QString& linePrefix);
// Escaped, its lines joined by <br> and CR LF.
QString htmlLines(const QString& text);
// One quoted CSV field (RFC 4180), the text's own line ends inside; a formula's first character,
// or an apostrophe, is kept as text behind an apostrophe.
QString csvField(const QString& text);

} // namespace tessaly
