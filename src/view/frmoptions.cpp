#include "view/frmoptions.h"

#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/speech.h"
#include "platform/twips.h"
#include "platform/windowactivation.h"
#include "settings/appstate.h"
#include "settings/settingsio.h"
#include "view/framestyle.h"
#include "view/frmmain.h"
#include "view/readingtheme.h"
#include "view/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tessaly {

namespace {

    constexpr int kReadingGroupWidth = 4200; // twips

} // namespace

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
    setWindowTitle(tr("Options"));
    setFixedSize(twipsToPixelsX(5295), twipsToPixelsY(3630));

    famGeneral = new QGroupBox(tr("General settings"), this);
    famGeneral->setObjectName(QStringLiteral("famGeneral"));
    placeTwips(*famGeneral, 120, 120, 5055, 735);
    lblParagraphs = new QLabel(tr("# of sections to display per page"), famGeneral);
    lblParagraphs->setObjectName(QStringLiteral("lblParagraphs"));
    placeTwips(*lblParagraphs, 120, 330, 3255, 255);
    cboParagraphsPerPage = new QComboBox(famGeneral);
    cboParagraphsPerPage->setObjectName(QStringLiteral("cboParagraphsPerPage"));
    for (int n = 1; n <= 10; ++n)
        cboParagraphsPerPage->addItem(QString::number(n));
    placeTwips(*cboParagraphsPerPage, 3480, 285, 1455, 315);
    // A list is otherwise heard by its chosen item alone.
    nameDropDown(*cboParagraphsPerPage, lblParagraphs->text());

    famFont = new QGroupBox(tr("Display font"), this);
    famFont->setObjectName(QStringLiteral("famFont"));
    placeTwips(*famFont, 120, 960, 5055, 2010);
    txtSample = new TextBox(famFont);
    txtSample->setObjectName(QStringLiteral("txtSample"));
    txtSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSample->setText(tr("Sample"));
    placeTwips(*txtSample, 120, 300, 3255, 1575);
    cmdColor = new QPushButton(tr("Text C&olor"), famFont);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    placeTwips(*cmdColor, 3480, 300, 1455, 375);
    cmdBackColor = new QPushButton(tr("Back C&olor"), famFont);
    cmdBackColor->setObjectName(QStringLiteral("cmdBackColor"));
    placeTwips(*cmdBackColor, 3480, 780, 1455, 375);
    cmdChangeFont = new QPushButton(tr("&Font"), famFont);
    cmdChangeFont->setObjectName(QStringLiteral("cmdChangeFont"));
    placeTwips(*cmdChangeFont, 3480, 1260, 1455, 375);

    cmdOptions[0] = new QPushButton(tr("&Ok"), this);
    cmdOptions[1] = new QPushButton(tr("&Cancel"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        placeTwips(*cmdOptions[i], 2880 + i * 1200, 3105, 1095, 375);
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { onOptions(i); });
    }
    cmdOptions[0]->setDefault(true);
    buildReadingGroup();
    addPronunciations();

    setTabOrder(cboParagraphsPerPage, txtSample);
    setTabOrder(txtSample, cmdColor);
    setTabOrder(cmdColor, cmdBackColor);
    setTabOrder(cmdBackColor, cmdChangeFont);
    setTabOrder(cmdChangeFont, cmdOptions[0]);
    setTabOrder(cmdOptions[0], cmdOptions[1]);
    setTabOrder(cmdOptions[1], cmdTheme[0]);
    for (std::size_t i = 1; i < cmdTheme.size(); ++i)
        setTabOrder(cmdTheme[i - 1], cmdTheme[i]);
    setTabOrder(cmdTheme.back(), chkOpenWhereLeftOff);
    setTabOrder(chkOpenWhereLeftOff, chkMatchExactly);

    loadOptions();
    connect(cboParagraphsPerPage, &QComboBox::currentIndexChanged, this,
        &FrmOptions::onParagraphsChosen);
    connect(cmdColor, &QPushButton::clicked, this, [this] { chooseColor(m_pending.foreColor); });
    connect(
        cmdBackColor, &QPushButton::clicked, this, [this] { chooseColor(m_pending.backColor); });
    connect(cmdChangeFont, &QPushButton::clicked, this, &FrmOptions::onChangeFont);
    for (std::size_t i = 0; i < cmdTheme.size(); ++i)
        connect(cmdTheme[i], &QPushButton::clicked, this, [this, i] { chooseTheme(i); });
    connect(chkOpenWhereLeftOff, &QCheckBox::toggled, this,
        [this](bool on) { m_pending.openWhereLeftOff = on; });
    connect(chkMatchExactly, &QCheckBox::toggled, this,
        [this](bool on) { m_pending.matchExactly = on; });

    installActivationPolicy(*this, OnOtherWindowActive::Close, services.dialogs);
    centerForm(*this);
}

void FrmOptions::buildReadingGroup()
{
    famReading = new QGroupBox(tr("Reading"), this);
    famReading->setObjectName(QStringLiteral("famReading"));
    placeTwips(*famReading, 5295, 120, kReadingGroupWidth, 2850);
    auto* grid = new QGridLayout(famReading);
    auto* themes = new QLabel(tr("Theme:"), famReading);
    themes->setObjectName(QStringLiteral("lblTheme"));
    grid->addWidget(themes, 0, 0, 1, 2);
    const std::array<QString, 4> captions { tr("C&lassic"), tr("&Paper"), tr("S&epia"),
        tr("&Night") };
    for (std::size_t i = 0; i < cmdTheme.size(); ++i) {
        const ReadingTheme& theme = readingThemes()[i];
        cmdTheme[i] = new QPushButton(captions[i], famReading);
        cmdTheme[i]->setObjectName(QStringLiteral("cmdTheme_%1").arg(i));
        cmdTheme[i]->setAccessibleName(tr("%1 reading theme")
                                           .arg(QCoreApplication::translate("tessaly::ReadingTheme",
                                               qUtf8Printable(theme.name))));
        cmdTheme[i]->setAutoDefault(false);
        grid->addWidget(cmdTheme[i], 1 + int(i) / 2, int(i) % 2);
    }
    chkOpenWhereLeftOff = new QCheckBox(tr("Open &where I left off"), famReading);
    chkOpenWhereLeftOff->setObjectName(QStringLiteral("chkOpenWhereLeftOff"));
    chkOpenWhereLeftOff->setAccessibleName(tr("Open where I left off"));
    grid->addWidget(chkOpenWhereLeftOff, 3, 0, 1, 2);
    chkMatchExactly = new QCheckBox(tr("&Match accents and punctuation exactly"), famReading);
    chkMatchExactly->setObjectName(QStringLiteral("chkMatchExactly"));
    chkMatchExactly->setAccessibleName(tr("Match accents and punctuation exactly"));
    // Their boxes drawn as the reading window's option buttons, seen on any palette.
    auto* boxes = new FrameStyle;
    boxes->setParent(this);
    for (QCheckBox* box : { chkOpenWhereLeftOff, chkMatchExactly })
        box->setStyle(boxes);
    grid->addWidget(chkMatchExactly, 4, 0, 1, 2);
    addReadAloudChoices(*grid, 5);
    addReferenceChoice(*grid, 7);
    auto* width = new QLabel(tr("Rea&ding width:"), famReading);
    cboReadingWidth = new QComboBox(famReading);
    cboReadingWidth->setObjectName(QStringLiteral("cboReadingWidth"));
    nameDropDown(*cboReadingWidth, tr("Reading width"));
    cboReadingWidth->addItems({ tr("Full"), tr("Wide"), tr("Comfortable") });
    cboReadingWidth->setToolTip(
        tr("Full: lines across the page. Wide: about 100 characters. Comfortable: about 70."));
    width->setBuddy(cboReadingWidth);
    grid->addWidget(width, 8, 0);
    grid->addWidget(cboReadingWidth, 8, 1);
    connect(cboReadingWidth, &QComboBox::activated, this,
        [this](int index) { m_pending.readingWidth = static_cast<ReadingWidth>(index); });
    cmdClearHistory = new QPushButton(tr("Clear search &history"), famReading);
    cmdClearHistory->setObjectName(QStringLiteral("cmdClearHistory"));
    cmdClearHistory->setAutoDefault(false);
    grid->addWidget(cmdClearHistory, 9, 0, 1, 2, Qt::AlignLeft);
    // At once, as a reader clearing what was looked for means it whether or not Ok follows.
    connect(cmdClearHistory, &QPushButton::clicked, this, [this] {
        for (DisplaySettings* s : { &m_pending, &m_state.currentSettings }) {
            s->findHistory.clear();
            s->queryHistory.clear();
        }
    });
    grid->setRowStretch(10, 1);
    // Wide enough for its texts in whatever type the desktop gives, and the dialog grown by it.
    const QRect designed = famReading->geometry();
    const QSize needed = famReading->sizeHint();
    famReading->resize(
        std::max(designed.width(), needed.width()), std::max(designed.height(), needed.height()));
    setFixedSize(famReading->geometry().right() + 1 + twipsToPixelsX(120),
        std::max(height(), famReading->geometry().bottom() + 1 + twipsToPixelsY(120)));
}

void FrmOptions::addReadAloudChoices(QGridLayout& grid, int row)
{
    auto* voice = new QLabel(tr("Read aloud &voice:"), famReading);
    cboVoice = new QComboBox(famReading);
    cboVoice->setObjectName(QStringLiteral("cboVoice"));
    nameDropDown(*cboVoice, tr("Read aloud voice"));
    voice->setBuddy(cboVoice);
    cboVoice->addItem(tr("The engine's own"), QString());
    auto* rate = new QLabel(tr("R&ate:"), famReading);
    spnRate = new QSpinBox(famReading);
    spnRate->setObjectName(QStringLiteral("spnRate"));
    spnRate->setAccessibleName(tr("Read aloud rate"));
    spnRate->setRange(-10, 10);
    // The entry inside takes the focus: it is what a screen reader names.
    if (auto* entry = spnRate->findChild<QLineEdit*>())
        entry->setAccessibleName(spnRate->accessibleName());
    rate->setBuddy(spnRate);
    grid.addWidget(voice, row, 0);
    grid.addWidget(cboVoice, row, 1);
    grid.addWidget(rate, row + 1, 0);
    grid.addWidget(spnRate, row + 1, 1);
    // The voices are asked of the engine only where it can speak at all.
    Speech* speech = m_services.speech;
    const QString why = speech ? speech->unavailableReason() : tr("No speech engine.");
    if (why.isEmpty()) {
        for (const QString& name : speech->voices())
            cboVoice->addItem(name, name);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*> { cboVoice, spnRate }) {
            w->setEnabled(false);
            w->setToolTip(why);
        }
    }
    connect(cboVoice, &QComboBox::activated, this,
        [this](int index) { m_pending.readAloudVoice = cboVoice->itemData(index).toString(); });
    connect(spnRate, &QSpinBox::valueChanged, this,
        [this](int value) { m_pending.readAloudRate = static_cast<int16_t>(value); });
}

void FrmOptions::addReferenceChoice(QGridLayout& grid, int row)
{
    auto* label = new QLabel(tr("Copy with &reference as:"), famReading);
    cboReferenceFormat = new QComboBox(famReading);
    cboReferenceFormat->setObjectName(QStringLiteral("cboReferenceFormat"));
    nameDropDown(*cboReferenceFormat, tr("Copy with reference as"));
    label->setBuddy(cboReferenceFormat);
    cboReferenceFormat->addItem(tr("Plain text"), int(ReferenceFormat::PlainText));
    cboReferenceFormat->addItem(tr("Markdown quote"), int(ReferenceFormat::MarkdownQuote));
    grid.addWidget(label, row, 0);
    grid.addWidget(cboReferenceFormat, row, 1);
    connect(cboReferenceFormat, &QComboBox::activated, this, [this](int index) {
        m_pending.referenceFormat
            = static_cast<ReferenceFormat>(cboReferenceFormat->itemData(index).toInt());
    });
}

void FrmOptions::chooseTheme(std::size_t index)
{
    const ReadingTheme& theme = readingThemes()[index];
    m_pending.foreColor = theme.foreColor;
    m_pending.backColor = theme.backColor;
    updateSample();
}

void FrmOptions::loadOptions()
{
    m_pending = m_state.currentSettings;
    cboParagraphsPerPage->setCurrentIndex(m_pending.paragraphsPerPage - 1);
    chkOpenWhereLeftOff->setChecked(m_pending.openWhereLeftOff);
    chkMatchExactly->setChecked(m_pending.matchExactly);
    // A voice the engine no longer has is kept as chosen, listed by its name.
    if (cboVoice->findData(m_pending.readAloudVoice) < 0)
        cboVoice->addItem(m_pending.readAloudVoice, m_pending.readAloudVoice);
    cboVoice->setCurrentIndex(cboVoice->findData(m_pending.readAloudVoice));
    spnRate->setValue(m_pending.readAloudRate);
    cboReferenceFormat->setCurrentIndex(
        cboReferenceFormat->findData(int(m_pending.referenceFormat)));
    cboReadingWidth->setCurrentIndex(int(m_pending.readingWidth));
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
