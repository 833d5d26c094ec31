#pragma once

#include <QObject>

class QAction;
class QPushButton;
class QWidget;

namespace tessaly {

class TextBox;
struct AppState;

// The page pane, the bar "Enter note here" (cmdBar) and the note pane in their frame
// (famHidden): dragging the bar sizes the note pane, within limits once it is let go, and the
// Note Window item shows or hides the note pane and the bar. Both are kept in CurrentSettings.
class NoteSplitter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoteSplitter)
public:
    NoteSplitter(AppState& state, QWidget& frame, TextBox& page, QPushButton& bar, TextBox& note,
        QAction& noteWindow);

    // Places the three in the frame, as its size and the settings say.
    void layOut();
    void toggleNote();
    // Shows the note pane if it is switched off.
    void showNote();

Q_SIGNALS:
    // The note pane's height or its showing changed: the window is laid out again.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drag(Qt::MouseButtons buttons, double y);
    void release(Qt::MouseButton button);

    AppState& m_state;
    QWidget& m_frame;
    TextBox& m_page;
    QPushButton& m_bar;
    TextBox& m_note;
    QAction& m_noteWindow;
};

} // namespace tessaly
