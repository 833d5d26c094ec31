#include "view/windowplace.h"

#include "platform/twips.h"
#include "settings/displaysettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tessaly {

bool restoreWindowPlace(QWidget& window, const DisplaySettings& settings)
{
    if (!settings.openWhereLeftOff || !settings.lastPlace.geometry)
        return false;
    const QRect twips = *settings.lastPlace.geometry;
    QRect rect = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    // A screen unplugged since, or a smaller one: the window must not open out of reach.
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        return false;
    rect.setSize(rect.size().boundedTo(screen->availableGeometry().size()));
    window.setGeometry(rect);
    if (settings.lastPlace.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

void keepWindowPlace(const QWidget& window, LastPlace& last)
{
    const bool maximized = window.windowState() & Qt::WindowMaximized;
    const QRect rect = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)
        ? window.normalGeometry()
        : window.geometry();
    // A window that was never shown in its normal size has no such place to keep.
    if (rect.isValid()) {
        const auto x = [](int px) { return int(std::lround(pixelsToTwipsX(px))); };
        const auto y = [](int px) { return int(std::lround(pixelsToTwipsY(px))); };
        last.geometry = QRect(x(rect.x()), y(rect.y()), x(rect.width()), y(rect.height()));
    }
    last.maximized = maximized;
}

} // namespace tessaly
