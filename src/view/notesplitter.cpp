#include "view/notesplitter.h"

#include "settings/appstate.h"
#include "view/textbox.h"
#include "view/twipsgeometry.h"

#include <QAction>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessaly {

using namespace twips;

namespace {

    constexpr double kMargin = 50;
    constexpr double kNoteMinimum = 500;
    constexpr double kOutOfSight = -20000;

    // The first line of a pane, its frame and margin included: lower than that, the reader sees
    // only the tops of the letters (a 30-point note in the 700-twip pane).
    double oneLineHigh(const QPlainTextEdit* pane)
    {
        const double margin = std::ceil(pane->document()->documentMargin());
        return pixelsToTwipsY(pane->fontMetrics().height() + int(margin) + 2 * pane->frameWidth());
    }

    int16_t toNoteHeight(double twips)
    {
        const double rounded = std::round(twips);
        return static_cast<int16_t>(std::clamp(rounded, double(std::numeric_limits<int16_t>::min()),
            double(std::numeric_limits<int16_t>::max())));
    }

} // namespace

NoteSplitter::NoteSplitter(AppState& state, QWidget& frame, TextBox& page, QPushButton& bar,
    TextBox& note, QAction& noteWindow)
    : QObject(&bar)
    , m_state(state)
    , m_frame(frame)
    , m_page(page)
    , m_bar(bar)
    , m_note(note)
    , m_noteWindow(noteWindow)
{
    setObjectName(QStringLiteral("noteSplitter"));
    // The bar reacts to the pointer even with no button down (its sizing arrow).
    m_bar.setMouseTracking(true);
    m_bar.installEventFilter(this);
    connect(&m_noteWindow, &QAction::triggered, this, &NoteSplitter::toggleNote);
}

void NoteSplitter::layOut()
{
    const DisplaySettings& s = m_state.currentSettings;
    QWidget* page = &m_page;
    QWidget* note = &m_note;
    QWidget* bar = &m_bar;
    setLeft(page, kMargin);
    setWidth(page, widthOf(&m_frame) - 2 * kMargin);
    setTop(page, 3 * kMargin);

    // Never so large a line that the page pane has less room than the note pane's least.
    const double noteLine
        = std::min(oneLineHigh(&m_note), heightOf(&m_frame) - 1.5 * topOf(page) - kNoteMinimum);
    setHeight(note, std::max<double>(s.noteHeight, noteLine));
    if (s.viewNote) {
        setHeight(page, heightOf(&m_frame) - 1.5 * topOf(page) - heightOf(note) - heightOf(bar));
        setLeft(note, leftOf(page));
        setWidth(note, widthOf(page));
        setTop(note, topOf(page) + heightOf(page) + heightOf(bar));
        setLeft(bar, leftOf(page));
        setWidth(bar, widthOf(page));
        setTop(bar, topOf(note) - heightOf(bar));
    } else {
        setHeight(page, heightOf(&m_frame) - 1.5 * topOf(page));
        setLeft(note, kOutOfSight);
        setLeft(bar, kOutOfSight);
    }
    // Far left is not far enough on a wide screen or at a large scale: hidden is also out of
    // reach of the mouse, the keyboard and the focus.
    m_note.setVisible(s.viewNote);
    m_bar.setVisible(s.viewNote);
}

void NoteSplitter::toggleNote()
{
    bool& viewNote = m_state.currentSettings.viewNote;
    viewNote = !viewNote;
    m_noteWindow.setChecked(viewNote);
    Q_EMIT changed();
}

void NoteSplitter::showNote()
{
    if (!m_noteWindow.isChecked())
        toggleNote();
}

bool NoteSplitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_bar && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        drag(mouse->buttons(), pixelsToTwipsY(int(mouse->position().y())));
    } else if (watched == &m_bar && event->type() == QEvent::MouseButtonRelease) {
        release(static_cast<QMouseEvent*>(event)->button());
    }
    return QObject::eventFilter(watched, event);
}

void NoteSplitter::drag(Qt::MouseButtons buttons, double y)
{
    m_bar.setCursor(Qt::SizeVerCursor);
    if (buttons != Qt::LeftButton)
        return;
    m_page.lower();
    m_note.lower();
    m_bar.raise();
    setTop(&m_bar, topOf(&m_bar) + y);
    m_state.currentSettings.noteHeight
        = toNoteHeight(heightOf(&m_frame) - topOf(&m_page) - topOf(&m_bar));
}

void NoteSplitter::release(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        int16_t& noteHeight = m_state.currentSettings.noteHeight;
        if (noteHeight < kNoteMinimum)
            noteHeight = int16_t(kNoteMinimum);
        const double maximum = heightOf(&m_frame) - kNoteMinimum;
        if (noteHeight > maximum)
            noteHeight = toNoteHeight(maximum);
        m_bar.unsetCursor();
        Q_EMIT changed();
    }
    m_note.setFocus();
}

} // namespace tessaly
