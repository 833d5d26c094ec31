#include "view/pagemarks.h"

#include "model/bookstudy.h"
#include "reading/pagecomposer.h"
#include "settings/highlightcolours.h"
#include "view/textbox.h"

#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

    QColor hueOf(MarkKind kind)
    {
        switch (kind) {
        case MarkKind::FindHit:
            return QColor(0xff, 0xc8, 0x00); // amber
        case MarkKind::Highlight:
            return QColor(0x50, 0xd0, 0x78); // green
        case MarkKind::ReadAloud:
            return QColor(0x00, 0xaa, 0xff); // sky blue
        }
        return Qt::gray;
    }

    QColor mixed(const QColor& base, const QColor& hue, double share)
    {
        const auto part
            = [share](int from, int to) { return int(std::lround(from + (to - from) * share)); };
        return QColor(part(base.red(), hue.red()), part(base.green(), hue.green()),
            part(base.blue(), hue.blue()));
    }

    double luminance(const QColor& c)
    {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    }

    constexpr double kReadable = 4.5;

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor markBackground(MarkKind kind, const QColor& base, const QColor& text)
{
    return markBackground(hueOf(kind), base, text);
}

QColor markBackground(const QColor& hue, const QColor& base, const QColor& text)
{
    // Less of the hue where more would cost the text its contrast; a faint tint where the
    // reader's own colours are already close.
    for (double share = 0.45; share > 0.15; share -= 0.05) {
        const QColor candidate = mixed(base, hue, share);
        if (contrastRatio(candidate, text) >= kReadable)
            return candidate;
    }
    return mixed(base, hue, 0.15);
}

bool readsAsHue(const QColor& look, const QColor& hue)
{
    if (hue.hsvHue() < 0 || look.hsvHue() < 0)
        return false;
    const int apart = std::abs(look.hsvHue() - hue.hsvHue());
    return std::min(apart, 360 - apart) <= kHueTolerance && look.hsvSaturation() >= 48;
}

QColor highlightBackground(const QColor& hue, const QColor& base, const QColor& text)
{
    // A tint over a coloured page takes the page's hue along (yellow over blue is grey).
    for (double share = 0.45; share > 0.29; share -= 0.05) {
        const QColor candidate = mixed(base, hue, share);
        if (contrastRatio(candidate, text) >= kReadable && readsAsHue(candidate, hue))
            return candidate;
    }
    const QColor away = text.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    for (double shade = 0.1; shade < 0.95; shade += 0.05) {
        const QColor candidate = mixed(hue, away, shade);
        if (contrastRatio(candidate, text) >= kReadable)
            return candidate;
    }
    return markBackground(hue, base, text);
}

void PageMarks::set(MarkKind kind, std::vector<SectionSpan> spans)
{
    m_spans[std::size_t(kind)] = std::move(spans);
}

const std::vector<SectionSpan>& PageMarks::of(MarkKind kind) const
{
    return m_spans[std::size_t(kind)];
}

QList<QTextEdit::ExtraSelection> PageMarks::selections(
    const ComposedPage& page, const TextBox& pane) const
{
    const QColor base = pane.palette().color(QPalette::Base);
    const QColor text = pane.palette().color(QPalette::Text);
    QList<QTextEdit::ExtraSelection> drawn;
    // The reader's highlights first: a find hit or the sentence read aloud shows over them.
    addHighlights(drawn, page, pane);
    for (const MarkKind kind : { MarkKind::Highlight, MarkKind::FindHit, MarkKind::ReadAloud }) {
        const auto k = std::size_t(kind);
        QTextCharFormat look;
        look.setBackground(markBackground(kind, base, text));
        look.setForeground(text);
        // The sentence read aloud is underlined too, so it stands out from a mark beneath it.
        if (kind == MarkKind::ReadAloud)
            look.setFontUnderline(true);
        for (const SectionSpan& span : m_spans[k]) {
            if (const std::optional<TextHit> range = pageRange(page, span))
                drawn.append({ pane.cursorFor(range->start, range->length), look });
        }
    }
    return drawn;
}

void PageMarks::addHighlights(
    QList<QTextEdit::ExtraSelection>& drawn, const ComposedPage& page, const TextBox& pane) const
{
    if (!m_study)
        return;
    const QColor base = pane.palette().color(QPalette::Base);
    const QColor text = pane.palette().color(QPalette::Text);
    std::array<std::optional<QTextCharFormat>, kHighlightColours> looks;
    // Only the sections on the page are looked at, however many highlights the book has.
    for (const PageSection& section : page.sections) {
        for (const BookStudy::PlacedSpan& placed : m_study->inSection(section.id)) {
            const std::optional<TextHit> range = pageRange(page, placed.span);
            if (!range || range->length == 0)
                continue;
            auto& look = looks[std::size_t(boundedHighlightColour(placed.colour))];
            if (!look) {
                look.emplace();
                look->setBackground(highlightBackground(highlightHue(placed.colour), base, text));
                look->setForeground(text);
            }
            drawn.append({ pane.cursorFor(range->start, range->length), *look });
        }
    }
}

} // namespace tessaly
