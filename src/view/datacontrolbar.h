#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace tessaly {

class DataControl;

// The data control as the reader sees it: first, previous, the caption, next, last.
// objectName "datMain"; the buttons are "cmdFirst", "cmdPrevious", "cmdNext", "cmdLast".
class DataControlBar final : public QWidget {
    Q_OBJECT
public:
    DataControlBar(DataControl& control, const QString& caption, QWidget* parent = nullptr);
    DataControl& control() { return m_control; }

private:
    DataControl& m_control;
    QLabel* m_caption = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
};

} // namespace tessaly
