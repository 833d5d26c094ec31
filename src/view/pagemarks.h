#pragma once

#include "formats/sectionrecord.h"

#include <QColor>
#include <QList>
#include <QTextEdit>
#include <array>
#include <vector>

namespace tessaly {

class BookStudy;
struct ComposedPage;
class TextBox;

// What a mark on the page stands for. Any number of kinds show at once, each in a look of its
// own made from the pane's colours, so that it reads in every theme.
enum class MarkKind { FindHit, Highlight, ReadAloud };
inline constexpr std::size_t kMarkKinds = 3;

// The marks of every kind, as spans of sections' text: a page shows those on it.
class PageMarks {
public:
    void set(MarkKind kind, std::vector<SectionSpan> spans);
    const std::vector<SectionSpan>& of(MarkKind kind) const;
    // The reader's colour highlights, drawn as Highlight marks each in its colour's hue, under
    // the find hits and the sentence read aloud; nullptr for none.
    void showHighlights(const BookStudy* study) { m_study = study; }
    // The marks on the page, drawn for the pane's colours.
    QList<QTextEdit::ExtraSelection> selections(
        const ComposedPage& page, const TextBox& pane) const;

private:
    void addHighlights(QList<QTextEdit::ExtraSelection>& drawn, const ComposedPage& page,
        const TextBox& pane) const;

    std::array<std::vector<SectionSpan>, kMarkKinds> m_spans;
    const BookStudy* m_study = nullptr;
};

// The background of a mark on a pane of these colours: as much of the kind's hue as leaves the
// text as readable on it as the guidelines for body text ask (a contrast of 4.5), where the
// pane's own colours allow.
QColor markBackground(MarkKind kind, const QColor& base, const QColor& text);
// The same for a hue of its own (a highlight's colour).
QColor markBackground(const QColor& hue, const QColor& base, const QColor& text);
// The background of one of the reader's highlight colours: a clear tint of it over the pane where
// that keeps the text readable (4.5), else the colour itself made darker (under light text) or
// lighter (under dark text) until it does, so that a yellow stays a yellow on a dark page.
QColor highlightBackground(const QColor& hue, const QColor& base, const QColor& text);
// Whether a look still reads as that colour: its hue within kHueTolerance degrees, not greyed.
inline constexpr int kHueTolerance = 30;
bool readsAsHue(const QColor& look, const QColor& hue);
// The contrast of two colours, from 1 to 21, as the Web Content Accessibility Guidelines reckon.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace tessaly
