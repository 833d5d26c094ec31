#pragma once

#include <QObject>

namespace tessaly {

class TextBox;

// Puts a single space into the emptied note pane when it loses the focus or the pointer moves
// over it: an empty note is never left behind, and the space is saved like a typed edit. The
// space only shows that the note is empty: the first thing typed or pasted into the pane takes
// its place, so no typed note begins or ends with it.
class NotePlaceholder final : public QObject {
    Q_OBJECT
public:
    explicit NotePlaceholder(TextBox& pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void onContentsChange(int position, int removed, int added);
    void onContentsChanged();

    TextBox& m_pane;
    bool m_placed = false; // the pane holds our space and nothing else has changed it
    int m_strayAt = -1; // where our space went when an edit left it beside the reader's text
};

} // namespace tessaly
