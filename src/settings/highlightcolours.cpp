#include "settings/highlightcolours.h"

#include <QCoreApplication>
#include <array>

namespace tessaly {

namespace {

    struct Colour {
        QColor hue;
        const char* name;
    };

    // Hues far enough apart to be told from one another once they are mixed into the pane's
    // colours, and apart from the find hit's amber.
    const std::array<Colour, kHighlightColours>& colours()
    {
        static const std::array<Colour, kHighlightColours> all { {
            { QColor(0xff, 0xee, 0x00), QT_TRANSLATE_NOOP("tessaly::Highlight", "Yellow") },
            { QColor(0x3c, 0xd0, 0x5a), QT_TRANSLATE_NOOP("tessaly::Highlight", "Green") },
            { QColor(0x3c, 0x96, 0xff), QT_TRANSLATE_NOOP("tessaly::Highlight", "Blue") },
            { QColor(0xff, 0x5a, 0xaa), QT_TRANSLATE_NOOP("tessaly::Highlight", "Pink") },
            { QColor(0xff, 0x82, 0x28), QT_TRANSLATE_NOOP("tessaly::Highlight", "Orange") },
            { QColor(0xa0, 0x64, 0xff), QT_TRANSLATE_NOOP("tessaly::Highlight", "Purple") },
        } };
        return all;
    }

} // namespace

QColor highlightHue(int colour)
{
    return colours()[std::size_t(boundedHighlightColour(colour))].hue;
}

QString defaultHighlightName(int colour)
{
    return QCoreApplication::translate(
        "tessaly::Highlight", colours()[std::size_t(boundedHighlightColour(colour))].name);
}

QString highlightName(const DisplaySettings& settings, int colour)
{
    const QString given
        = settings.highlightNames[std::size_t(boundedHighlightColour(colour))].trimmed();
    return given.isEmpty() ? defaultHighlightName(colour) : given;
}

} // namespace tessaly

namespace tessaly {

QString highlightCaption(const DisplaySettings& settings, int colour)
{
    QString name = highlightName(settings, colour);
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    //: A highlight colour's menu item: its number (the access key) and name.
    return QCoreApplication::translate("tessaly::Highlight", "&%1 %2")
        .arg(boundedHighlightColour(colour) + 1)
        .arg(name);
}

} // namespace tessaly
