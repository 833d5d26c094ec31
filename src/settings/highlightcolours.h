#pragma once

#include "settings/displaysettings.h"

#include <QColor>
#include <QString>

namespace tessaly {

// The hue a highlight of this colour is drawn from (see markBackground); out-of-range indexes,
// which only a damaged or newer store holds, take the first.
QColor highlightHue(int colour);
// The colour's own name, translated: "Yellow", "Green", ...
QString defaultHighlightName(int colour);
// The reader's name for the colour, or its own name while they have given none.
QString highlightName(const DisplaySettings& settings, int colour);
// A colour as its menu item and button show it: its number, the access key, and its name ("&1
// Yellow"), with any "&" of the reader's name kept as text.
QString highlightCaption(const DisplaySettings& settings, int colour);
// A colour index that is one of the reader's colours.
inline int boundedHighlightColour(int colour)
{
    return colour >= 0 && colour < kHighlightColours ? colour : 0;
}

} // namespace tessaly
