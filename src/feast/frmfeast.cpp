#include "feast/frmfeast.h"

#include "feast/feastcalendar.h"
#include "feast/feastoutput.h"
#include "feast/frmfeastselect.h"
#include "match/criterion.h"
#include "model/bookstudy.h"
#include "model/studytopics.h"
#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "settings/settingsio.h"
#include "view/enterkey.h"
#include "view/framestyle.h"
#include "view/windowfront.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

namespace tessaly {

namespace {

    constexpr double kPanelWidth = 5400;
    constexpr double kPanelHeight = 3000;

    QLabel* stepLabel(QWidget* parent, const QString& name, const QString& text)
    {
        auto* label = new QLabel(text, parent);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, colorFromStored(16711680));
        pal.setColor(QPalette::WindowText, colorFromStored(16777215));
        label->setPalette(pal);
        QFont font = label->font();
        font.setPointSizeF(13.5);
        label->setFont(font);
        return label;
    }

    QPushButton* button(QWidget* parent, const QString& name, const QString& caption, double left,
        double top, double width = 1300, double height = 375)
    {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        placeTwips(*b, left, top, width, height);
        return b;
    }

} // namespace

FrmFeast::FrmFeast(const DataControl& book, AppState& state, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Dialog)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmFeast"));
    setWindowTitle(tr("19-Day Feast Preparation Wizard"));
    announceAsWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_feastData.setObjectName(QStringLiteral("datFeast"));
    setFixedSize(
        twipsToPixelsX(1000 + kPanelWidth + 120), twipsToPixelsY(105 + kPanelHeight + 120));

    stepTitle = stepLabel(this, QStringLiteral("lblStep"), tr("Step"));
    // As wide as the room left of the panels allows, so "5 of 5" keeps clear of the edges.
    placeTwips(*stepTitle, 45, 105, 915, 450);
    stepNumber = stepLabel(this, QStringLiteral("lblStepNumber"), QString());
    placeTwips(*stepNumber, 45, 600, 915, 450);
    buildPanels();

    centerForm(*this);
    // The rows the main window has loaded; a note written in either is seen by both.
    m_feastData.shareBook(book);
    m_feastData.setRecordSource(RecordSource::table());
    m_feastData.refresh();
    m_study = new BookStudy(m_feastData, NoteStore::defaultPath(), this);
    fillTopics();

    communityNameBox->setText(m_state.communityName);
    communityNameBox->setCursorPosition(int(communityNameBox->text().size()));
    for (int i = 0; i < kFeastCount; ++i)
        cmbFeastname->addItem(feastListText(m_state, i));
    cmbFeastname->setCurrentIndex(preselectedFeast(m_state, feastToday()));
    cmbNumber->setCurrentIndex(4);
    setWindowState(Qt::WindowNoState);
    goToStep(1);
    // The caret after the stored name is there for typing the place.
    communityNameBox->setFocus();
}

FrmFeast::~FrmFeast()
{
    if (FrmFeastSelect* select = m_select.window())
        select->close();
}

void FrmFeast::buildPanels()
{
    const std::array<QString, 5> captions { tr("Community Name"), tr("Feast Name"),
        tr("How Many Writings to Use"), tr("Topic for this Feast"), tr("Output") };
    const std::array<QString, 5> instructions {
        tr("Please enter the name of the Assembly administering this Feast. eg "
           "'Local Spiritual Assembly of the Bahá'ís of London'"),
        tr("Please choose the name of the Feast."),
        tr("How many Writings would you like to use? You will be able to change this "
           "later if you wish."),
        tr("Enter ONE word describing a theme for the Writings to be selected. eg "
           "'unity'"),
        tr("How would you like to output the Writings you chose? SAVE TO DISK is "
           "strongly recommended as it gives you more control."),
    };
    constexpr double kButtonTop = kPanelHeight - 600;
    // One step's panel at a time; the others are hidden, so neither Tab nor the focus reaches them.
    m_steps = new QStackedWidget(this);
    m_steps->setObjectName(QStringLiteral("stkFeast"));
    placeTwips(*m_steps, 1000, 105, kPanelWidth, kPanelHeight);
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QGroupBox(captions[i], m_steps);
        panel->setObjectName(QStringLiteral("famFeast_%1").arg(i));
        m_steps->addWidget(panel);
        famFeast[i] = panel;
        auto* text = new QLabel(instructions[i], panel);
        text->setObjectName(QStringLiteral("lblInstruction_%1").arg(i));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        placeTwips(*text, 150, 300, kPanelWidth - 300, 900);
        if (i < 4) {
            nextButtons[i] = button(panel, QStringLiteral("cmdNext_%1").arg(i), tr(">> &Next"),
                kPanelWidth - 1450, kButtonTop);
            connect(nextButtons[i], &QPushButton::clicked, this, [this, i] { onNext(i); });
        }
        if (i > 0) {
            previousButtons[i - 1] = button(panel, QStringLiteral("cmdPrevious_%1").arg(i - 1),
                tr("<< Previous"), 150, kButtonTop);
            connect(previousButtons[i - 1], &QPushButton::clicked, this,
                [this, i] { onPrevious(i - 1); });
        }
    }
    communityNameBox = new QLineEdit(famFeast[0]);
    communityNameBox->setObjectName(QStringLiteral("txtCommunityName"));
    placeTwips(*communityNameBox, 150, 1400, kPanelWidth - 300, 315);

    cmbFeastname = new QComboBox(famFeast[1]);
    cmbFeastname->setObjectName(QStringLiteral("cmbFeastname"));
    nameDropDown(*cmbFeastname, famFeast[1]->title());
    placeTwips(*cmbFeastname, 150, 1400, 3000, 315);

    cmbNumber = new QComboBox(famFeast[2]);
    cmbNumber->setObjectName(QStringLiteral("cmbNumber"));
    nameDropDown(*cmbNumber, famFeast[2]->title());
    for (int n = 1; n <= 19; ++n)
        cmbNumber->addItem(QString::number(n));
    placeTwips(*cmbNumber, 150, 1400, 1200, 315);

    themeBox = new QLineEdit(famFeast[3]);
    themeBox->setObjectName(QStringLiteral("txtConcept"));
    placeTwips(*themeBox, 150, 1400, 3000, 315);
    // Beyond the design: the passages the reader gathered under a topic, in the theme's place.
    auto* topicLabel = new QLabel(tr("Or one of your t&opics:"), famFeast[3]);
    topicLabel->setObjectName(QStringLiteral("lblTopic"));
    placeTwips(*topicLabel, 150, 1850, 2000, 315);
    cmbTopic = new QComboBox(famFeast[3]);
    cmbTopic->setObjectName(QStringLiteral("cmbTopic"));
    nameDropDown(*cmbTopic, tr("Or one of your topics"));
    topicLabel->setBuddy(cmbTopic);
    placeTwips(*cmbTopic, 2150, 1850, 3000, 315);
    // A topic chosen stands in for the theme.
    connect(cmbTopic, &QComboBox::currentIndexChanged, this,
        [this](int index) { themeBox->setEnabled(index <= 0); });

    // The text boxes' borders drawn as the reading window's, seen on any palette.
    auto* style = new FrameStyle;
    style->setParent(this);
    for (QLineEdit* box : { communityNameBox, themeBox })
        box->setStyle(style);

    outputButtons[0] = button(famFeast[4], QStringLiteral("cmdOutput_0"), tr("&Print"), 150, 1500);
    outputButtons[1] = button(
        famFeast[4], QStringLiteral("cmdOutput_1"), tr("&Save to Disk"), kPanelWidth - 1450, 1500);
    cmdcancel = button(
        famFeast[4], QStringLiteral("cmdcancel"), tr("&Cancel"), kPanelWidth - 1450, kButtonTop);
    connect(outputButtons[0], &QPushButton::clicked, this,
        [this] { printFeastWritings(m_state, m_services, selectedFeastName()); });
    connect(outputButtons[1], &QPushButton::clicked, this, [this] {
        saveFeastWritings(m_state, m_services, selectedFeastName(), m_feastData.databaseName());
        close();
    });
    connect(cmdcancel, &QPushButton::clicked, this, &QWidget::close);

    // Tab goes through the shown panel: its input first, then its buttons from left to right.
    const std::array<QWidget*, 4> inputs { communityNameBox, cmbFeastname, cmbNumber, cmbTopic };
    setTabOrder(themeBox, cmbTopic);
    for (int i = 0; i < 4; ++i) {
        QWidget* last = inputs[i];
        if (i > 0) {
            setTabOrder(last, previousButtons[i - 1]);
            last = previousButtons[i - 1];
        }
        setTabOrder(last, nextButtons[i]);
    }
    setTabOrder(outputButtons[0], outputButtons[1]);
    setTabOrder(outputButtons[1], previousButtons[3]);
    setTabOrder(previousButtons[3], cmdcancel);
}

QWidget* FrmFeast::firstControl(int step) const
{
    // With a topic chosen the theme box is off, and the topic is where the step begins.
    QWidget* theme = themeBox->isEnabled() ? static_cast<QWidget*>(themeBox) : cmbTopic;
    const std::array<QWidget*, 5> first { communityNameBox, cmbFeastname, cmbNumber, theme,
        outputButtons[1] };
    return first[std::size_t(step - 1)];
}

void FrmFeast::keyPressEvent(QKeyEvent* event)
{
    // A plain window has no default button: Enter presses the focused button, and in the step's
    // text box or list it goes on as ">> Next" does. A held Enter goes one step, not through the
    // wizard.
    if (isEnterKey(*event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->isAutoRepeat())
            return;
        QWidget* focused = focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(focused)) {
            button->click();
            return;
        }
        const bool stepInput = focused == firstControl(m_currentStep)
            || (m_currentStep == 4 && (focused == themeBox || focused == cmbTopic));
        if (m_currentStep <= 4 && stepInput) {
            nextButtons[std::size_t(m_currentStep - 1)]->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void FrmFeast::showStep()
{
    stepNumber->setText(tr("%1 of 5").arg(m_currentStep));
    QGroupBox* shown = famFeast[std::size_t(m_currentStep - 1)];
    QWidget* focused = focusWidget();
    const bool focusLeaves = focused && !shown->isAncestorOf(focused);
    m_steps->setCurrentWidget(shown);
    if (focusLeaves)
        firstControl(m_currentStep)->setFocus();
}

void FrmFeast::goToStep(int step)
{
    m_currentStep = step;
    showStep();
}

FrmFeastSelect* FrmFeast::selectionWindow() const
{
    return m_select.window();
}

QString FrmFeast::selectedFeastText() const
{
    return cmbFeastname->currentText();
}

QString FrmFeast::selectedFeastName() const
{
    return m_state.feastName[std::size_t(std::max(cmbFeastname->currentIndex(), 0))];
}

void FrmFeast::onNext(int index)
{
    switch (index) {
    case 0:
        m_state.communityName = communityNameBox->text();
        saveCommunityName(m_services.settings, m_state.communityName);
        goToStep(2);
        break;
    case 1:
        goToStep(3);
        break;
    case 2:
        fillTopics();
        goToStep(4);
        firstControl(4)->setFocus();
        break;
    default:
        if (chosenTopic().isEmpty() && themeBox->text().trimmed().isEmpty()) {
            m_services.dialogs.message(tr("Please enter a concept or theme for this Feast."),
                tr("Tessaly"), MessageIcon::Information, MessageButtons::Ok);
            themeBox->setFocus();
            return;
        }
        if (!searchWritings())
            return;
        openSelection();
        break;
    }
}

void FrmFeast::onPrevious(int index)
{
    goToStep(index + 1);
}

bool FrmFeast::selectRows(const Criterion& where)
{
    BusyPointer busy;
    m_feastData.setRecordSource(RecordSource::selection(where));
    m_feastData.refresh();
    const Recordset& rs = m_feastData.recordset();
    return !(rs.eof() && rs.bof());
}

bool FrmFeast::searchWritings()
{
    const QString topic = chosenTopic();
    bool found = false;
    if (!topic.isEmpty()) {
        // The topic's sections as stored now: another copy may have given it meanwhile.
        m_study->reload();
        const std::vector<qint64> ids = sectionsWithTopic(m_study->data(), topic);
        Criterion where = Criterion::equals(Field::ID, ids.empty() ? 0 : ids.front());
        for (std::size_t i = 1; i < ids.size(); ++i)
            where = where || Criterion::equals(Field::ID, ids[i]);
        found = !ids.empty() && selectRows(where);
        if (!found) {
            m_services.dialogs.message(
                tr("Sorry, no section of the book has the topic \u201c%1\u201d.").arg(topic),
                tr("Tessaly"), MessageIcon::Information, MessageButtons::Ok);
        }
    } else {
        const QString theme = themeBox->text().trimmed();
        found = selectRows(Criterion::like(Field::Body, QLatin1Char('*') + theme + QLatin1Char('*'),
            matchModeFor(m_state.currentSettings.matchExactly)));
        if (!found) {
            m_services.dialogs.message(tr("Sorry, there were no sections containing your text."),
                tr("Tessaly"), MessageIcon::Information, MessageButtons::Ok);
        }
    }
    if (!found) {
        m_feastData.setRecordSource(RecordSource::table());
        m_feastData.refresh();
        (topic.isEmpty() ? static_cast<QWidget*>(themeBox) : cmbTopic)->setFocus();
        return false;
    }
    const Recordset& rs = m_feastData.recordset();
    const qint64 count = rs.recordCount();
    const int wanted = cmbNumber->currentIndex() + 1;
    if (count < wanted) {
        const QString question
            = tr("Only %1 Writtings were found, while you requested  %2\r\n\r\nContinue on?")
                  .arg(count)
                  .arg(wanted);
        return m_services.dialogs.message(
                   question, tr("Tessaly"), MessageIcon::Question, MessageButtons::YesNo)
            == MessageAnswer::Yes;
    }
    return true;
}

void FrmFeast::fillTopics()
{
    const QString chosen = chosenTopic();
    const QString refused = m_study->reload();
    const QStringList topics = topicNames(m_study->data());
    const QSignalBlocker quiet(cmbTopic);
    cmbTopic->clear();
    cmbTopic->addItem(tr("(none)"));
    cmbTopic->addItems(topics);
    const int at = int(topics.indexOf(chosen)) + 1;
    cmbTopic->setCurrentIndex(chosen.isEmpty() ? 0 : std::max(at, 0));
    themeBox->setEnabled(cmbTopic->currentIndex() <= 0);
    // Without topics there is nothing to choose; why, when they could not be read.
    cmbTopic->setEnabled(!topics.isEmpty());
    cmbTopic->setToolTip(refused);
}

QString FrmFeast::chosenTopic() const
{
    return cmbTopic->currentIndex() > 0 ? cmbTopic->currentText() : QString();
}

void FrmFeast::openSelection()
{
    // A new search replaces the list of one still open, so IDs always refer to the newest rows.
    if (m_select.isOpen())
        m_select.window()->close();
    m_select.open([this] { return new FrmFeastSelect(*this); });
}

} // namespace tessaly
