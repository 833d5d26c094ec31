#include "notes/frmhighlightcolours.h"

#include "settings/appstate.h"
#include "settings/highlightcolours.h"
#include "view/frmmain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

    constexpr int kNameLength = 40; // a menu item's worth

} // namespace

FrmHighlightColours::FrmHighlightColours(FrmMain& main, AppState& state)
    : QDialog(&main)
    , m_state(state)
{
    setObjectName(QStringLiteral("frmHighlightColours"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Highlight Colours"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int colour = int(i);
        names[i] = new QLineEdit(state.currentSettings.highlightNames[i], this);
        names[i]->setObjectName(QStringLiteral("txtHighlightName_%1").arg(i));
        names[i]->setPlaceholderText(defaultHighlightName(colour));
        names[i]->setMaxLength(kNameLength);
        names[i]->setAccessibleName(
            tr("Name of colour %1, %2").arg(i + 1).arg(defaultHighlightName(colour)));
        auto* label = new QLabel(highlightCaption(DisplaySettings(), colour), this);
        QPixmap swatch(16, 16);
        swatch.fill(highlightHue(colour));
        label->setBuddy(names[i]);
        auto* swatchLabel = new QLabel(this);
        swatchLabel->setPixmap(swatch);
        grid->addWidget(swatchLabel, colour, 0);
        grid->addWidget(label, colour, 1);
        grid->addWidget(names[i], colour, 2);
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    printHighlights = new QCheckBox(tr("&Show highlights in print and in the exported page"), this);
    printHighlights->setObjectName(QStringLiteral("chkPrintHighlights"));
    printHighlights->setChecked(state.currentSettings.printHighlights);
    layout->addWidget(printHighlights);

    auto* box = new QDialogButtonBox(this);
    buttons[0] = box->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
    buttons[1] = box->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setObjectName(QStringLiteral("cmdHighlightColours_%1").arg(i));
    buttons[0]->setDefault(true);
    layout->addWidget(box);
    connect(buttons[0], &QPushButton::clicked, this, &FrmHighlightColours::onOk);
    connect(buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    names[0]->setFocus();
}

void FrmHighlightColours::onOk()
{
    DisplaySettings& s = m_state.currentSettings;
    for (std::size_t i = 0; i < names.size(); ++i)
        s.highlightNames[i] = names[i]->text().simplified();
    s.printHighlights = printHighlights->isChecked();
    accept();
}

} // namespace tessaly
