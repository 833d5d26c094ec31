#include "view/readinglook.h"

#include "settings/appstate.h"
#include "settings/settingsio.h"
#include "view/displaymenus.h"
#include "view/readingmenus.h"
#include "view/readingtheme.h"
#include "view/readingzoom.h"
#include "view/textbox.h"

#include <QAction>
#include <QWheelEvent>

namespace tessaly {

namespace {

    // The check mark on item n of a menu array alone.
    template <std::size_t N> void checkOnly(const std::array<QAction*, N>& items, int n)
    {
        for (int i = 0; i < int(N); ++i) {
            if (QAction* item = items[std::size_t(i)])
                item->setChecked(i == n);
        }
    }

} // namespace

int readingWidthCharacters(ReadingWidth width)
{
    switch (width) {
    case ReadingWidth::Wide:
        return 100;
    case ReadingWidth::Comfortable:
        return 70;
    case ReadingWidth::Full:
        break;
    }
    return 0;
}

ReadingLook::ReadingLook(AppState& state, TextBox& page, TextBox& note, ReadingMenus& menus)
    : QObject(&menus)
    , m_state(state)
    , m_page(page)
    , m_note(note)
    , m_menus(menus)
{
    setObjectName(QStringLiteral("readingLook"));
    for (int n = 1; n <= 10; ++n) {
        connect(menus.sectionsPerPage[std::size_t(n)], &QAction::triggered, this,
            [this, n] { chooseSectionsPerPage(n); });
    }
    for (int i = 0; i < int(menus.fontSize.size()); ++i) {
        connect(menus.fontSize[std::size_t(i)], &QAction::triggered, this,
            [this, i] { chooseFontSize(i); });
    }
    for (int i = 0; i < int(menus.readingWidth.size()); ++i) {
        connect(menus.readingWidth[std::size_t(i)], &QAction::triggered, this,
            [this, i] { chooseReadingWidth(i); });
    }
    connect(menus.zoomIn, &QAction::triggered, this, [this] { zoomBy(1); });
    connect(menus.zoomOut, &QAction::triggered, this, [this] { zoomBy(-1); });
    connect(menus.zoomReset, &QAction::triggered, this, [this] { setFontSize(kZoomResetSize); });
    // The wheel reaches the pane's viewport, not the pane.
    m_pageViewport = m_page.viewport();
    m_pageViewport->installEventFilter(this);
}

void ReadingLook::applyToPanes()
{
    const DisplaySettings& s = m_state.currentSettings;
    const QColor fore = colorFromStored(s.foreColor);
    const QColor back = colorFromStored(s.backColor);
    for (TextBox* pane : { &m_page, &m_note }) {
        pane->applyFont(s.fontName, s.fontSize, s.fontBold, s.fontItalic);
        pane->applyColors(fore, back);
    }
    m_page.setColumnCharacters(readingWidthCharacters(s.readingWidth));
    checkOnly(m_menus.readingWidth, int(s.readingWidth));
    applyWindowPalette(s);
}

void ReadingLook::checkSectionsPerPage()
{
    checkOnly(m_menus.sectionsPerPage, m_state.currentSettings.paragraphsPerPage);
}

void ReadingLook::chooseFontSize(int item)
{
    if (item < 0 || item >= static_cast<int>(kFontSizeItems.size()))
        return;
    checkOnly(m_menus.fontSize, item);
    m_state.currentSettings.fontSize = static_cast<int16_t>(kFontSizeItems[std::size_t(item)]);
    Q_EMIT chosen();
}

void ReadingLook::chooseReadingWidth(int item)
{
    m_state.currentSettings.readingWidth = static_cast<ReadingWidth>(item);
    Q_EMIT chosen();
}

void ReadingLook::chooseSectionsPerPage(int n)
{
    if (n < 1 || n > 10)
        return;
    m_state.currentSettings.paragraphsPerPage = static_cast<int16_t>(n);
    Q_EMIT chosen();
}

void ReadingLook::zoomBy(int steps)
{
    setFontSize(zoomedFontSize(m_state.currentSettings.fontSize, steps));
}

void ReadingLook::setFontSize(int points)
{
    if (points == m_state.currentSettings.fontSize)
        return;
    m_state.currentSettings.fontSize = static_cast<int16_t>(points);
    // Only the type changes, so the page is not composed again: the reader keeps the place
    // scrolled to and the highlight.
    applyToPanes();
}

bool ReadingLook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pageViewport || event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // A notch is 120; a touchpad sends less at a time.
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder += wheel->angleDelta().y();
    const int steps = m_wheelRemainder / notch;
    m_wheelRemainder -= steps * notch;
    if (steps != 0)
        zoomBy(steps);
    return true;
}

} // namespace tessaly
