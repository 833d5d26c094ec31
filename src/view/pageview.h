#pragma once

#include "formats/sectionrecord.h"
#include "match/textfold.h"
#include "notestore/studystore.h"
#include "reading/pagecomposer.h"
#include "view/pagemarks.h"

#include <QObject>
#include <optional>
#include <vector>

namespace tessaly {

class BookStudy;
class DataControl;
class TextBox;
struct AppState;
struct Services;

// The page pane (txtMain) and the page it shows. It composes the page from the data control's
// current section at every reposition and knows where each section's text lies on it, so the rest
// of the program names a place on the page as a section and characters of that section's own
// text: it selects the span the data control's road chose, marks spans, and tells which section
// a page position is.
class PageView final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageView)
public:
    PageView(DataControl& data, const AppState& state, Services& services, TextBox& pane);

    TextBox& pane() { return *m_pane; }
    const TextBox& pane() const { return *m_pane; }
    const ComposedPage& page() const { return m_page; }

    // Composes the page from the current section again; nothing without one.
    void compose();
    // Selects a span of a section's text, when the page shows all of it; false otherwise.
    bool select(const SectionSpan& span);
    // The section text at a page position; nullopt between sections and in the cut's warning.
    std::optional<SectionSpan> spanAt(int start, int length = 0) const;
    // Selects the first hit of text on the page at or after page position from, with the focus
    // on the pane; false when there is none.
    bool selectOnPage(const QString& text, int from, bool wholeWord, MatchMode mode);
    // Marks every hit of text on the page shown as a find hit, in place of the earlier ones.
    void markHits(const QString& text, bool wholeWord, MatchMode mode);
    // The marks of one kind, in place of its earlier ones; each page shows those on it.
    void setMarks(MarkKind kind, std::vector<SectionSpan> spans);
    // The notice of a Find that matched nothing, then the page composed afresh.
    void notifyFindFailed();
    // Draws the reader's colour highlights from the study, as it changes; a screen reader hears
    // the colour's name of the one the caret is in.
    void showHighlights(const BookStudy& study);
    // The highlight the caret is in (see BookStudy::highlightAt); nullptr outside any.
    const Highlight* highlightAtCaret() const;

Q_SIGNALS:
    // A page has been composed and shown; page() describes it.
    void composed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawMarks();
    void describe();

    DataControl& m_data;
    const AppState& m_state;
    Services& m_services;
    TextBox* m_pane = nullptr;
    ComposedPage m_page;
    PageMarks m_marks;
    const BookStudy* m_study = nullptr;
    QString m_place; // what the pane's description says of where the reader is
};

} // namespace tessaly
