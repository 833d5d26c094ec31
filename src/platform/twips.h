#pragma once

#include <QRect>

class QWidget;

namespace tessaly {

// The one conversion between the design's twips and pixels, at the screen's logical DPI.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);
QRect twipsRect(double left, double top, double width, double height);
void placeTwips(QWidget& w, double left, double top, double width, double height);

// Centres a window on its screen.
void centerForm(QWidget& window);

} // namespace tessaly
