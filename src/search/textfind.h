#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace tessaly {

class FrmMain;
class TextBox;

// The frame "Text to look for": the four find buttons and Enter in txtFind.
class TextFind final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextFind)
public:
    enum Button { Next = 0, Previous = 1, First = 2, Last = 3 };

    explicit TextFind(FrmMain& main);

    void findClick(int index);
    // Continues inside the page shown, after the current selection of txtMain.
    bool findOnPage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& m_main;
    // The filter may still see events while the main window is being torn down.
    QPointer<QObject> m_findBox;
    QPointer<TextBox> m_pane;
};

} // namespace tessaly
