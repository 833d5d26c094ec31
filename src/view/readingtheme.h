#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tessaly {

struct DisplaySettings;

// A preset pair of reading colours, in the stored 0x00BBGGRR form.
struct ReadingTheme {
    QString name; // untranslated: QCoreApplication::translate("tessaly::ReadingTheme", name)
    int32_t foreColor;
    int32_t backColor;
    bool darkWindows; // the program's own windows take a dark palette too
};

// Classic, Paper, Sepia, Night.
const std::array<ReadingTheme, 4>& readingThemes();

// Whether these colours are Night's, which darkens the windows as well.
bool wantsDarkWindows(const DisplaySettings& settings);

// The application palette for the settings: the dark one for Night, otherwise the palette the
// desktop gave the program. Does nothing while it is already right.
void applyWindowPalette(const DisplaySettings& settings);

} // namespace tessaly
