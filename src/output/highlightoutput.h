#pragma once

#include "reading/pagecomposer.h"

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>

namespace tessaly {

class BookStudy;
struct DisplaySettings;

// The highlights on a page as marks over the page's text set into `box` (the page text first,
// as composed), in the look the page gives them for the box's colours: for print.
QList<QTextEdit::ExtraSelection> highlightMarksFor(
    const ComposedPage& page, const BookStudy& study, const QPlainTextEdit& box);

// The highlights on a page as lines of text for the exported page: a heading, then each quote
// with its colour's name and comment; empty when the page has none.
QString highlightLines(
    const ComposedPage& page, const BookStudy& study, const DisplaySettings& settings);

} // namespace tessaly
