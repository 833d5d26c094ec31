#include "view/frmoptions.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowactivation.h"
#include "settings/settingsio.h"
#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/textbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace tessaly {

int roundFontSize(double points)
{
    double whole = std::floor(points);
    const double fraction = points - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    // The stored size is a 16-bit whole number of points.
    const double largest = std::numeric_limits<int16_t>::max();
    if (!(whole >= 1.0))
        return 1;
    return whole > largest ? static_cast<int>(largest) : static_cast<int>(whole);
}

FrmOptions::FrmOptions(FrmMain& main, AppState& state, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmoptions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(twipsToPixelsX(5295), twipsToPixelsY(3630));

    famGeneral = new QGroupBox(QStringLiteral("General settings"), this);
    famGeneral->setObjectName(QStringLiteral("famGeneral"));
    placeTwips(*famGeneral, 120, 120, 5055, 735);
    lblParagraphs = new QLabel(QStringLiteral("# of sections to display per page"), famGeneral);
    lblParagraphs->setObjectName(QStringLiteral("lblParagraphs"));
    placeTwips(*lblParagraphs, 120, 330, 3255, 255);
    cboParagraphsPerPage = new QComboBox(famGeneral);
    cboParagraphsPerPage->setObjectName(QStringLiteral("cboParagraphsPerPage"));
    for (int n = 1; n <= 10; ++n)
        cboParagraphsPerPage->addItem(QString::number(n));
    placeTwips(*cboParagraphsPerPage, 3480, 285, 1455, 315);
    // A list is otherwise heard by its chosen item alone.
    cboParagraphsPerPage->setAccessibleName(lblParagraphs->text());

    famFont = new QGroupBox(QStringLiteral("Display font"), this);
    famFont->setObjectName(QStringLiteral("famFont"));
    placeTwips(*famFont, 120, 960, 5055, 2010);
    txtSample = new TextBox(famFont);
    txtSample->setObjectName(QStringLiteral("txtSample"));
    txtSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSample->setText(QStringLiteral("Sample"));
    placeTwips(*txtSample, 120, 300, 3255, 1575);
    cmdColor = new QPushButton(QStringLiteral("Text C&olor"), famFont);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    placeTwips(*cmdColor, 3480, 300, 1455, 375);
    cmdBackColor = new QPushButton(QStringLiteral("Back C&olor"), famFont);
    cmdBackColor->setObjectName(QStringLiteral("cmdBackColor"));
    placeTwips(*cmdBackColor, 3480, 780, 1455, 375);
    cmdChangeFont = new QPushButton(QStringLiteral("&Font"), famFont);
    cmdChangeFont->setObjectName(QStringLiteral("cmdChangeFont"));
    placeTwips(*cmdChangeFont, 3480, 1260, 1455, 375);

    cmdOptions[0] = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOptions[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        placeTwips(*cmdOptions[i], 2880 + i * 1200, 3105, 1095, 375);
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { onOptions(i); });
    }
    cmdOptions[0]->setDefault(true);

    setTabOrder(cboParagraphsPerPage, txtSample);
    setTabOrder(txtSample, cmdColor);
    setTabOrder(cmdColor, cmdBackColor);
    setTabOrder(cmdBackColor, cmdChangeFont);
    setTabOrder(cmdChangeFont, cmdOptions[0]);
    setTabOrder(cmdOptions[0], cmdOptions[1]);

    loadOptions();
    connect(cboParagraphsPerPage, &QComboBox::currentIndexChanged, this,
        &FrmOptions::onParagraphsChosen);
    connect(cmdColor, &QPushButton::clicked, this, [this] { chooseColor(m_pending.foreColor); });
    connect(
        cmdBackColor, &QPushButton::clicked, this, [this] { chooseColor(m_pending.backColor); });
    connect(cmdChangeFont, &QPushButton::clicked, this, &FrmOptions::onChangeFont);

    installActivationPolicy(*this, OnOtherWindowActive::Close, services.dialogs);
    centerForm(*this);
}

void FrmOptions::loadOptions()
{
    m_pending = m_state.currentSettings;
    cboParagraphsPerPage->setCurrentIndex(m_pending.paragraphsPerPage - 1);
    updateSample();
}

void FrmOptions::updateSample()
{
    txtSample->applyFont(
        m_pending.fontName, m_pending.fontSize, m_pending.fontBold, m_pending.fontItalic);
    txtSample->applyColors(
        colorFromStored(m_pending.foreColor), colorFromStored(m_pending.backColor));
}

void FrmOptions::onParagraphsChosen(int index)
{
    if (index >= 0)
        m_pending.paragraphsPerPage = static_cast<int16_t>(index + 1);
}

void FrmOptions::chooseColor(int32_t& stored)
{
    const QColor chosen = m_services.dialogs.chooseColor(colorFromStored(stored));
    if (!chosen.isValid())
        return;
    stored = colorToStored(chosen);
    updateSample();
}

void FrmOptions::onChangeFont()
{
    const FontChoice current { m_pending.fontName, static_cast<double>(m_pending.fontSize),
        m_pending.fontBold, m_pending.fontItalic };
    const std::optional<FontChoice> chosen = m_services.dialogs.chooseFont(current);
    if (!chosen)
        return;
    m_pending.fontName = chosen->name;
    m_pending.fontSize = static_cast<int16_t>(roundFontSize(chosen->size));
    m_pending.fontBold = chosen->bold;
    m_pending.fontItalic = chosen->italic;
    updateSample();
}

void FrmOptions::onOptions(int index)
{
    if (index == 0) {
        m_state.currentSettings = m_pending;
        m_main.applyDisplaySettings();
    }
    close();
}

} // namespace tessaly
