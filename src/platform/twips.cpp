#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tessaly {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Logical DPI, so the layout grows with the desktop's font scaling.
double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

int twipsToPixelsX(double twips)
{
    return static_cast<int>(std::lround(twips * dpiX() / kTwipsPerInch));
}

int twipsToPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips * dpiY() / kTwipsPerInch));
}

double pixelsToTwipsX(int pixels)
{
    return pixels * kTwipsPerInch / dpiX();
}

double pixelsToTwipsY(int pixels)
{
    return pixels * kTwipsPerInch / dpiY();
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
        twipsToPixelsY(height));
}

void placeTwips(QWidget& w, double left, double top, double width, double height)
{
    w.setGeometry(twipsRect(left, top, width, height));
}

void centerForm(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + (area.width() - size.width()) / 2,
        area.y() + (area.height() - size.height()) / 2);
}

} // namespace tessaly
