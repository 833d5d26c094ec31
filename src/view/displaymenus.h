#pragma once

#include <array>

namespace tessaly {

class FrmMain;

// Point sizes of the Font Size items "&Small" .. "&Really too large".
inline constexpr std::array<int, 5> kFontSizeItems { 10, 14, 17, 24, 30 };

// Font Size item (0..4): that size with its check mark alone, the page recomposed.
void chooseFontSizeItem(FrmMain& main, int item);
// Sections per page item n (1..10): n sections with its check mark alone, the page recomposed.
void chooseSectionsPerPageItem(FrmMain& main, int n);

// Connects the Font Size and Sections per page items of the View menu.
void connectDisplayMenus(FrmMain& main);

} // namespace tessaly
