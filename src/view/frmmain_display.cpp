#include "settings/settingsio.h"
#include "state/appstate.h"
#include "view/displaymenus.h"
#include "view/frmmain.h"
#include "view/pageview.h"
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

void FrmMain::applyPaneLook()
{
    const DisplaySettings& s = m_state.currentSettings;
    const QColor fore = colorFromStored(s.foreColor);
    const QColor back = colorFromStored(s.backColor);
    for (TextBox* pane : { pagePane(), txtNote }) {
        pane->applyFont(s.fontName, s.fontSize, s.fontBold, s.fontItalic);
        pane->applyColors(fore, back);
    }
    applyWindowPalette(s);
}

void FrmMain::checkSectionsPerPageItem()
{
    checkOnly(m_menus->sectionsPerPage, m_state.currentSettings.paragraphsPerPage);
}

void FrmMain::applyDisplaySettings()
{
    checkSectionsPerPageItem();
    applyPaneLook();
    // The note pane grows to a line of a larger type.
    layoutMain();
    m_pageView->compose();
}

void FrmMain::chooseFontSizeItem(int item)
{
    if (item < 0 || item >= static_cast<int>(kFontSizeItems.size()))
        return;
    checkOnly(m_menus->fontSize, item);
    m_state.currentSettings.fontSize = static_cast<int16_t>(kFontSizeItems[std::size_t(item)]);
    applyDisplaySettings();
}

void FrmMain::setReadingFontSize(int points)
{
    if (points == m_state.currentSettings.fontSize)
        return;
    m_state.currentSettings.fontSize = static_cast<int16_t>(points);
    // Only the type changes, so the page is not composed again: the reader keeps the place
    // scrolled to and the highlight.
    applyPaneLook();
}

void FrmMain::zoomBy(int steps)
{
    setReadingFontSize(zoomedFontSize(m_state.currentSettings.fontSize, steps));
}

void FrmMain::resetZoom()
{
    setReadingFontSize(kZoomResetSize);
}

bool FrmMain::pageWheelZoom(QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // A notch is 120; a touchpad sends less at a time.
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    m_wheelZoomRemainder += wheel->angleDelta().y();
    const int steps = m_wheelZoomRemainder / notch;
    m_wheelZoomRemainder -= steps * notch;
    if (steps != 0)
        zoomBy(steps);
    return true;
}

void FrmMain::chooseSectionsPerPageItem(int n)
{
    if (n < 1 || n > 10)
        return;
    m_state.currentSettings.paragraphsPerPage = static_cast<int16_t>(n);
    applyDisplaySettings();
}

} // namespace tessaly
