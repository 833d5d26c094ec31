#include "platform/appicon.h"

#include <QImageReader>
#include <QPixmap>

namespace tessaly {

std::vector<QImage> applicationIconImages()
{
    std::vector<QImage> images;
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        QImageReader reader(
            QStringLiteral(":/icons/hicolor/%1x%1/apps/io.github.tessaly.Tessaly.png").arg(size),
            "png");
        QImage image = reader.read();
        // The pixmap's own format: making the pixmap then takes the pixels as they are.
        if (!image.isNull())
            images.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return images;
}

QIcon iconFromImages(std::vector<QImage> images)
{
    QIcon icon;
    for (QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    return icon;
}

} // namespace tessaly
