#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>
#include <array>

class QAction;
class QCompleter;
class QLineEdit;
class QStringListModel;
class QPushButton;
class QRadioButton;
class QStyle;

namespace tessaly {

class PageView;
struct AppState;

// The find frame's buttons, in the order of their control array.
enum class FindButton { Next = 0, Previous = 1, First = 2, Last = 3 };

// What a press in the find frame asks for: the box's text, trimmed, under the word rule chosen.
struct FindRequest {
    FindButton button = FindButton::Next;
    QString text;
    bool wholeWord = false;
};

// The frame "Text to look for" (famTextToLookFor): the find box txtFind, its four buttons
// cmdFind_0..3 and the word rules optFind_0 (Whole Word) and optFind_1 (Any Part). A press
// trims the box, which then shows what is looked for, and asks for the find; Enter in the box
// presses Next, the hit selected and the focus kept in the box. On every page composed the hits
// of a find text of two characters or more are marked; any other key in the box drops the
// selection. The box offers the texts last looked for, newest first.
class FindBar final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)
public:
    FindBar(PageView& page, AppState& state, QStyle* frameStyle, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    bool wholeWord() const;
    QLineEdit& box() { return *m_box; }
    // Box, Previous, Next, First, Last, the two word rules: the frame's tab order.
    QList<QWidget*> tabOrder() const;
    // Shows the scope in force (AppState::scope) in the box, after it changed.
    void showScope();
    QAction& scopeAction() { return *m_scopeAction; }
    QAction& wholeBookAction() { return *m_wholeBookAction; }

Q_SIGNALS:
    void findRequested(const tessaly::FindRequest& request);
    // The box's text, the word rule or the scope changed.
    void changed();
    // The reader asks to choose where the find looks.
    void scopeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(FindButton button);
    void markOnComposedPage();

    PageView& m_page;
    void offerHistory();
    void enter();

    AppState& m_state;
    QStringListModel* m_history = nullptr;
    QLineEdit* m_box = nullptr;
    std::array<QPushButton*, 4> m_buttons {}; // by FindButton
    std::array<QRadioButton*, 2> m_wordRules {}; // Whole Word, Any Part
    // In the box: the scope (its tip says which), and the whole book again when it is less.
    QAction* m_scopeAction = nullptr;
    QAction* m_wholeBookAction = nullptr;
};

} // namespace tessaly
