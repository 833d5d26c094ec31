#pragma once

#include <QObject>

namespace tessaly {

class TextBox;

// Puts a single space into the emptied note pane when it loses the focus or the pointer moves
// over it: an empty note is never left behind, and the space is saved like a typed edit.
class NotePlaceholder final : public QObject {
    Q_OBJECT
public:
    explicit NotePlaceholder(TextBox& pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    TextBox& m_pane;
};

} // namespace tessaly
