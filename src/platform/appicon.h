#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

namespace tessaly {

// The program's own icon, every size the desktop is given, decoded from the resources and ready
// to be made an icon: decoding takes a few milliseconds and may run on any thread, while making
// the icon may not.
std::vector<QImage> applicationIconImages();
QIcon iconFromImages(std::vector<QImage> images);

} // namespace tessaly
