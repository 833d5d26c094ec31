#pragma once

#include "reading/wordlist.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace tessaly {

class DataControl;
class FrmMain;
struct AppState;

// "Word List": every word of the book (folded), how often and in how many sections it stands,
// and its spread over the headings; sorted by frequency or alphabet, filtered as typed. Enter
// opens All Matches for the word. Made when first opened. Modeless; deletes itself when closed.
class FrmWordList final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmWordList)
public:
    // openMatches shows All Matches for the find box's text.
    FrmWordList(
        FrmMain& main, DataControl& book, const AppState& state, std::function<void()> openMatches);
    ~FrmWordList() override;

    // Lists the words again, as the filter and the order ask.
    void showWords();
    // The word of the line chosen into the find box, and All Matches for it.
    void openMatchesFor(int line);

    QLineEdit* txtWordFilter = nullptr;
    QComboBox* cboWordOrder = nullptr; // 0 by frequency, 1 alphabetical
    QTreeWidget* lstWords = nullptr;
    QLabel* lblWordCount = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& m_main;
    std::function<void()> m_openMatches;
    WordList m_words;
    MatchMode m_mode = MatchMode::Folded;
};

} // namespace tessaly
