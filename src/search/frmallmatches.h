#pragma once

#include "reading/matchlist.h"
#include "reading/pagefind.h"

#include <QDialog>
#include <QString>

class QLabel;
class QListView;
class QTimer;

namespace tessaly {

class AllMatchesModel;
class HeadingCountList;
class DataControl;
class FrmMain;
struct AppState;

// Every hit of the find box's text in reading order (of the query result while one is in
// force), one line each with the words around it; Enter or a double-click goes to the hit.
// Modeless; it follows the find box and the row set, and deletes itself when closed.
class FrmAllMatches final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmAllMatches)
public:
    FrmAllMatches(FrmMain& main, DataControl& book, const AppState& state);
    ~FrmAllMatches() override;

    // Lists the hits anew, on a thread of their own: the lines and the count come as they are
    // found, and a new fill ends the one under way. Nothing moves.
    void fill();
    // Moves the reading position to the hit of a line and selects the hit on the page.
    void goToMatch(int row);

    const AllMatchesModel& model() const { return *m_model; }

    QLabel* lblCount = nullptr;
    QLabel* lblScope = nullptr; // where the list looks, unless the whole book
    HeadingCountList* lstHeadingCounts = nullptr;
    QListView* lstMatches = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress();
    void showCurrentWhenLaidOut();
    void listed();
    // The hits of the heading chosen in the side list, or all of them.
    void showChosenHeading();

    FrmMain& m_main;
    DataControl& m_data;
    const AppState& m_state;
    AllMatchesModel* m_model = nullptr;
    // Typing in the find box lists the text once the reader pauses, not at every key.
    QTimer* m_refill = nullptr;
    // How the list was matched, to tell when the Options dialog has changed it.
    MatchMode m_listedMode = MatchMode::Folded;
    // Every hit listed, kept while a heading of the side list narrows them.
    MatchList m_everyHit;
    bool m_narrowed = false;
    QString m_listedText;
    // The list opens at the hit nearest the section read when it was asked for, once that hit
    // is found, unless the reader has chosen a line by then.
    qint64 m_readRow = 0;
    bool m_placed = false;
    bool m_readerChose = false;
    // The view lays a long list out a part at a time: the line chosen for the reader is brought
    // into sight once it is laid out.
    QTimer* m_showCurrent = nullptr;
};

} // namespace tessaly
