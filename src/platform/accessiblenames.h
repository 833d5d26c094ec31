#pragma once

class QComboBox;
class QString;
class QWidget;

namespace tessaly {

// A drop-down list is heard by what it is for: Qt's own answer on Linux gives its chosen item as
// its name ("4", "AND"), and its list, when it drops down, no name at all. Both get `name`.
void nameDropDown(QComboBox& box, const QString& name);

// A window that is a plain widget is heard as a window (with its title), not as a "filler".
void announceAsWindow(QWidget& window);

} // namespace tessaly
