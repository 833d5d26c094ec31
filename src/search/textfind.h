#pragma once

#include <QString>

namespace tessaly {

class DataControl;
class FrmMain;
enum class FindButton;
struct Services;

// The frame "Text to look for": what its four buttons and Enter in the find box do.
class TextFind final {
public:
    TextFind(FrmMain& main, DataControl& data, Services& services);

    void findClick(FindButton button);
    // Continues inside the page shown, after the current selection of the page pane.
    bool findOnPage(const QString& text);

private:
    FrmMain& m_main;
    DataControl& m_data;
    Services& m_services;
};

} // namespace tessaly
