#include "search/centerwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tessaly {

void centerWindow(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size().expandedTo(window.sizeHint());
    window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace tessaly
