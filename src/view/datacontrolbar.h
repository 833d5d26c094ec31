#pragma once

#include <QWidget>

namespace tessaly {

class DataControl;

// The data control as the reader sees it: first, previous, the caption, next, last.
// objectName "datMain"; the buttons are "cmdFirst", "cmdPrevious", "cmdNext", "cmdLast".
class DataControlBar final : public QWidget {
    Q_OBJECT
public:
    DataControlBar(DataControl& control, const QString& caption, QWidget* parent = nullptr);
};

} // namespace tessaly
