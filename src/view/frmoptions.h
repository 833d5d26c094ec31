#pragma once

#include "settings/displaysettings.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tessaly {

class FrmMain;
class PronunciationEditor;
struct AppState;
struct Services;
class TextBox;

// The display options. The choices are held in a pending copy of the settings until Ok, so
// Cancel (or clicking another window of the program) leaves the reading view as it was.
class FrmOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmOptions)
public:
    FrmOptions(FrmMain& main, AppState& state, Services& services);

    const DisplaySettings& pendingSettings() const { return m_pending; }

    QGroupBox* famGeneral = nullptr;
    QLabel* lblParagraphs = nullptr;
    QComboBox* cboParagraphsPerPage = nullptr;
    QGroupBox* famFont = nullptr;
    TextBox* txtSample = nullptr;
    QPushButton* cmdColor = nullptr;
    QPushButton* cmdBackColor = nullptr;
    QPushButton* cmdChangeFont = nullptr;
    std::array<QPushButton*, 2> cmdOptions {}; // 0 Ok, 1 Cancel
    // Beside the design's controls: the reading themes and two reading choices.
    QGroupBox* famReading = nullptr;
    std::array<QPushButton*, 4> cmdTheme {}; // Classic, Paper, Sepia, Night
    QCheckBox* chkOpenWhereLeftOff = nullptr;
    QCheckBox* chkMatchExactly = nullptr;
    QComboBox* cboVoice = nullptr; // Read Aloud's voice; the first entry is the engine's own
    QPushButton* cmdClearHistory = nullptr;
    QPushButton* cmdPronunciations = nullptr;
    // While "Read Aloud Says Names" is open: its list, which edits the pending settings.
    QPointer<PronunciationEditor> pronunciations;
    QComboBox* cboReadingWidth = nullptr; // Full, Wide, Comfortable
    QSpinBox* spnRate = nullptr; // Read Aloud's rate, -10 to 10
    QComboBox* cboReferenceFormat = nullptr; // Copy with Reference: plain text, Markdown quote

private:
    void loadOptions();
    void updateSample();
    void onParagraphsChosen(int index);
    // Lets the reader pick one of the pending colours through the colour dialog.
    void chooseColor(int32_t& stored);
    void onChangeFont();
    void onOptions(int index);
    void buildReadingGroup();
    void addPronunciations(); // frmoptions_pronunciation.cpp
    void chooseTheme(std::size_t index);
    void addReadAloudChoices(QGridLayout& grid, int row);
    void addReferenceChoice(QGridLayout& grid, int row);

    FrmMain& m_main;
    AppState& m_state;
    Services& m_services;
    DisplaySettings m_pending;
};

// Whole points, halves to the even neighbour (11.5 -> 12, 10.5 -> 10).
int roundFontSize(double points);

} // namespace tessaly
