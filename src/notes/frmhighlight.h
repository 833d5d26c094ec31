#pragma once

#include "notestore/studystore.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaly {

class BookStudy;
class FrmMain;
struct AppState;
struct Services;

// One highlight's colour and comment, changed or removed over the revision it was opened on, so
// that another copy's change meanwhile is never overwritten unseen.
class FrmHighlight final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmHighlight)
public:
    FrmHighlight(FrmMain& main, BookStudy& study, AppState& state, Services& services,
        const Highlight& highlight);

    // The highlight it shows.
    QString highlightId() const { return m_highlight.id; }

    QLabel* quote = nullptr;
    std::array<QRadioButton*, 6> colours {};
    QLineEdit* comment = nullptr;
    std::array<QPushButton*, 3> buttons {}; // 0 Ok, 1 Remove, 2 Cancel

private:
    void onOk();
    void onRemove();

    BookStudy& m_study;
    AppState& m_state;
    Services& m_services;
    Highlight m_highlight;
};

} // namespace tessaly
