#include "plan/frmplan.h"

#include "feast/feastcalendar.h"
#include "plan/readingplanner.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "view/enterkey.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace tessaly {

namespace {

    QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
    {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    }

    QString shownDate(const QDate& date)
    {
        return QLocale().toString(date, QLocale::ShortFormat);
    }

} // namespace

FrmPlan::FrmPlan(ReadingPlanner& planner, Services& services, QWidget* parent)
    : QDialog(parent)
    , m_planner(planner)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmPlan"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Reading Plan"));
    resize(twipsToPixelsX(9600), twipsToPixelsY(7600));

    auto* grid = new QGridLayout(this);
    buildMakeFrame(*grid);
    buildTodayFrame(*grid);
    buildProgressFrame(*grid);

    chkTodayAtStart = new QCheckBox(tr("Show today's reading at s&tart"), this);
    chkTodayAtStart->setObjectName(QStringLiteral("chkTodayAtStart"));
    chkOnScreen = new QCheckBox(tr("Mark sections read after a while on scr&een"), this);
    chkOnScreen->setObjectName(QStringLiteral("chkOnScreen"));
    chkShowRead
        = new QCheckBox(tr("Show read headings in the section &list and headers index"), this);
    chkShowRead->setObjectName(QStringLiteral("chkShowRead"));
    chkShowRead->setChecked(ReadingPlan().showReadHeadings);
    auto* options = new QVBoxLayout;
    for (QCheckBox* box : { chkTodayAtStart, chkOnScreen, chkShowRead })
        options->addWidget(box);
    grid->addLayout(options, 2, 0);

    cmdRemove = button(this, QStringLiteral("cmdRemove"), tr("Remo&ve Plan"));
    cmdClose = button(this, QStringLiteral("cmdClose"), tr("Close"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdRemove);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    grid->addLayout(bottom, 3, 0, 1, 2);

    connect(cmdMake, &QPushButton::clicked, this, &FrmPlan::onMake);
    connect(cmdToday, &QPushButton::clicked, this, [this] { m_planner.goToToday(); });
    connect(cmdCatchUp, &QPushButton::clicked, this,
        [this] { m_planner.change([](ReadingPlan& plan) { catchUp(plan, feastToday()); }); });
    connect(cmdSpread, &QPushButton::clicked, this, [this] {
        const std::vector<PlanSection> sections = m_planner.sections();
        m_planner.change(
            [&sections](ReadingPlan& plan) { spreadOver(plan, feastToday(), sections); });
    });
    connect(lstDays, &QListWidget::itemDoubleClicked, this, &FrmPlan::goToChosenDay);
    connect(lstDays, &QListWidget::currentRowChanged, this, &FrmPlan::onDayChosen);
    connect(cmdGoDay, &QPushButton::clicked, this, &FrmPlan::goToChosenDay);
    connect(cmdMark, &QPushButton::clicked, this, &FrmPlan::onMark);
    connect(cmdRemove, &QPushButton::clicked, this, &FrmPlan::onRemove);
    connect(cmdClose, &QPushButton::clicked, this, &FrmPlan::close);
    const auto option = [this](QCheckBox* box, bool ReadingPlan::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (m_planner.plan() && (*m_planner.plan()).*field != on)
                m_planner.change([field, on](ReadingPlan& plan) { plan.*field = on; });
        });
    };
    option(chkTodayAtStart, &ReadingPlan::todayAtStart);
    option(chkOnScreen, &ReadingPlan::markOnScreen);
    option(chkShowRead, &ReadingPlan::showReadHeadings);
    connect(&m_planner, &ReadingPlanner::planChanged, this, &FrmPlan::showPlan);
    lstDays->installEventFilter(this);
    dtpStart->installEventFilter(this);

    showPlan();
    if (!m_planner.loadError().isEmpty()) {
        // Shown once the window is up, so that the reader sees what it is about.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_services.dialogs.message(m_planner.loadError()
                        + tr(
                            " A plan made now replaces it; until then the store is left as it is."),
                    tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
            },
            Qt::QueuedConnection);
    }
    (m_planner.plan() ? static_cast<QWidget*>(cmdToday) : optDays)->setFocus();
    centerForm(*this);
}

void FrmPlan::buildMakeFrame(QGridLayout& grid)
{
    auto* frame = new QGroupBox(tr("Make a plan"), this);
    frame->setObjectName(QStringLiteral("famMake"));
    optDays = new QRadioButton(tr("Over a &number of days:"), frame);
    optDays->setObjectName(QStringLiteral("optDays"));
    spnDays = new QSpinBox(frame);
    spnDays->setObjectName(QStringLiteral("spnDays"));
    spnDays->setAccessibleName(tr("Number of days"));
    spnDays->setRange(1, 3650);
    spnDays->setValue(30);
    optMonths = new QRadioButton(tr("&19-day months, to a Feast's eve:"), frame);
    optMonths->setObjectName(QStringLiteral("optMonths"));
    optMonths->setToolTip(tr("One portion a day through the 19-day months, each month's reading "
                             "ending on the eve of its Feast"));
    spnMonths = new QSpinBox(frame);
    spnMonths->setObjectName(QStringLiteral("spnMonths"));
    spnMonths->setAccessibleName(tr("Number of months"));
    spnMonths->setRange(1, 19);
    optDays->setChecked(true);
    auto* kinds = new QButtonGroup(frame);
    kinds->addButton(optDays);
    kinds->addButton(optMonths);
    auto* startLabel = new QLabel(tr("&Start on:"), frame);
    dtpStart = new QDateEdit(feastToday(), frame);
    dtpStart->setObjectName(QStringLiteral("dtpStart"));
    dtpStart->setCalendarPopup(true);
    startLabel->setBuddy(dtpStart);
    auto* headingsLabel = new QLabel(tr("&Headings (none ticked: the whole book):"), frame);
    lstHeadings = new QListWidget(frame);
    lstHeadings->setObjectName(QStringLiteral("lstHeadings"));
    lstHeadings->setAccessibleName(tr("Headings of the plan"));
    headingsLabel->setBuddy(lstHeadings);
    for (const PlanHeading& heading : planHeadings(m_planner.sections())) {
        if (heading.title.isEmpty())
            continue;
        auto* item = new QListWidgetItem(heading.title, lstHeadings);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cmdMake = button(frame, QStringLiteral("cmdMake"), tr("&Make Plan"));
    dtpStart->setAccessibleName(tr("Start on"));
    // The entry inside takes the focus: it is what a screen reader names.
    for (QAbstractSpinBox* box :
        std::initializer_list<QAbstractSpinBox*> { spnDays, spnMonths, dtpStart }) {
        if (auto* entry = box->findChild<QLineEdit*>())
            entry->setAccessibleName(box->accessibleName());
    }

    auto* layout = new QGridLayout(frame);
    layout->addWidget(optDays, 0, 0);
    layout->addWidget(spnDays, 0, 1);
    layout->addWidget(optMonths, 1, 0);
    layout->addWidget(spnMonths, 1, 1);
    layout->addWidget(startLabel, 2, 0);
    layout->addWidget(dtpStart, 2, 1);
    layout->addWidget(headingsLabel, 3, 0, 1, 2);
    layout->addWidget(lstHeadings, 4, 0, 1, 2);
    layout->addWidget(cmdMake, 5, 1);
    grid.addWidget(frame, 0, 0, 2, 1);
}

void FrmPlan::buildTodayFrame(QGridLayout& grid)
{
    auto* frame = new QGroupBox(tr("Your plan"), this);
    frame->setObjectName(QStringLiteral("famToday"));
    lblToday = new QLabel(frame);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    lblToday->setWordWrap(true);
    lblToday->setTextFormat(Qt::PlainText);
    lblMissed = new QLabel(frame);
    lblMissed->setObjectName(QStringLiteral("lblMissed"));
    lblMissed->setWordWrap(true);
    lblMissed->setTextFormat(Qt::PlainText);
    cmdToday = button(frame, QStringLiteral("cmdToday"), tr("&Go to Today's Reading"));
    cmdCatchUp = button(frame, QStringLiteral("cmdCatchUp"), tr("&Catch Up Today"));
    cmdSpread = button(frame, QStringLiteral("cmdSpread"), tr("S&pread Over the Days Left"));
    auto* daysLabel = new QLabel(tr("&Days:"), frame);
    lstDays = new QListWidget(frame);
    lstDays->setObjectName(QStringLiteral("lstDays"));
    lstDays->setAccessibleName(tr("Days of the plan"));
    daysLabel->setBuddy(lstDays);
    cmdGoDay = button(frame, QStringLiteral("cmdGoDay"), tr("Go to the D&ay"));
    cmdMark = button(frame, QStringLiteral("cmdMark"), tr("Mark &Read"));

    auto* layout = new QGridLayout(frame);
    layout->addWidget(lblToday, 0, 0, 1, 3);
    layout->addWidget(cmdToday, 1, 0);
    layout->addWidget(lblMissed, 2, 0, 1, 3);
    layout->addWidget(cmdCatchUp, 3, 0);
    layout->addWidget(cmdSpread, 3, 1);
    layout->addWidget(daysLabel, 4, 0, 1, 3);
    layout->addWidget(lstDays, 5, 0, 1, 3);
    layout->addWidget(cmdGoDay, 6, 0);
    layout->addWidget(cmdMark, 6, 1);
    grid.addWidget(frame, 0, 1);
}

void FrmPlan::buildProgressFrame(QGridLayout& grid)
{
    auto* frame = new QGroupBox(tr("Read so far"), this);
    frame->setObjectName(QStringLiteral("famProgress"));
    lblWhole = new QLabel(tr("The whole plan:"), frame);
    prgWhole = new QProgressBar(frame);
    prgWhole->setObjectName(QStringLiteral("prgWhole"));
    prgWhole->setAccessibleName(tr("The whole plan"));
    prgWhole->setRange(0, 100);
    auto* scroll = new QScrollArea(frame);
    scroll->setObjectName(QStringLiteral("scrHeadings"));
    scroll->setWidgetResizable(true);
    // The bars are read, not used: no stop of the Tab order (a screen reader reads each bar).
    scroll->setFocusPolicy(Qt::NoFocus);
    m_barBox = new QWidget(scroll);
    m_barGrid = new QGridLayout(m_barBox);
    scroll->setWidget(m_barBox);
    auto* layout = new QGridLayout(frame);
    layout->addWidget(lblWhole, 0, 0);
    layout->addWidget(prgWhole, 0, 1);
    layout->addWidget(scroll, 1, 0, 1, 2);
    grid.addWidget(frame, 1, 1, 2, 1);
}

void FrmPlan::showPlan()
{
    const std::optional<ReadingPlan>& plan = m_planner.plan();
    for (auto [box, on] : { std::pair { chkTodayAtStart, plan && plan->todayAtStart },
             std::pair { chkOnScreen, plan && plan->markOnScreen },
             std::pair { chkShowRead, !plan || plan->showReadHeadings } }) {
        // Without a plan they keep what the reader ticked, for the plan to be made.
        if (!plan)
            continue;
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    if (plan) {
        (plan->kind == PlanKind::Days ? optDays : optMonths)->setChecked(true);
        (plan->kind == PlanKind::Days ? spnDays : spnMonths)->setValue(plan->length);
        for (int i = 0; i < lstHeadings->count(); ++i) {
            QListWidgetItem* item = lstHeadings->item(i);
            item->setCheckState(
                plan->headings.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    cmdToday->setEnabled(bool(plan));
    cmdRemove->setEnabled(bool(plan));

    const QDate today = feastToday();
    if (!plan) {
        lblToday->setText(tr("No plan yet: make one on the left."));
    } else if (const std::optional<qsizetype> day = todaysDay(*plan, today)) {
        lblToday->setText(
            tr("Today is day %1 of %2: %3%4")
                .arg(*day + 1)
                .arg(plan->days.size())
                .arg(portionText(*day),
                    isDayRead(*plan, plan->days.at(*day)) ? tr(", read.") : QStringLiteral(".")));
    } else if (plan->hasDays() && today < plan->days.front().date) {
        lblToday->setText(tr("The plan begins on %1.").arg(shownDate(plan->days.front().date)));
    } else if (plan->hasDays() && today > plan->days.back().date) {
        lblToday->setText(tr("The plan ended on %1.").arg(shownDate(plan->days.back().date)));
    } else {
        lblToday->setText(tr("Nothing to read today."));
    }
    const QList<qsizetype> missed = plan ? missedDays(*plan, today) : QList<qsizetype>();
    QStringList missedNames;
    for (const qsizetype d : missed)
        missedNames << QString::number(d + 1);
    lblMissed->setText(missed.isEmpty()
            ? tr("No days missed.")
            : tr("Days missed: %1.").arg(missedNames.join(QStringLiteral(", "))));
    cmdCatchUp->setEnabled(!missed.isEmpty());
    cmdSpread->setEnabled(!missed.isEmpty());
    showDays();
    showProgress();
}

QString FrmPlan::portionText(qsizetype day)
{
    const ReadingPlan& plan = *m_planner.plan();
    const QList<qint64>& ids = plan.days.at(day).sections;
    if (ids.isEmpty())
        return tr("nothing to read");
    const QString first = m_planner.headingOf(ids.front());
    const QString last = m_planner.headingOf(ids.back());
    const QString where = first == last ? first : tr("%1 to %2").arg(first, last);
    return ids.size() == 1 ? tr("%1 (1 section)").arg(where)
                           : tr("%1 (%Ln sections)", "more than one", int(ids.size())).arg(where);
}

void FrmPlan::showDays()
{
    const int row = lstDays->currentRow();
    lstDays->clear();
    const std::optional<ReadingPlan>& plan = m_planner.plan();
    if (plan) {
        const QDate today = feastToday();
        for (qsizetype i = 0; i < plan->days.size(); ++i) {
            const PlanDay& day = plan->days.at(i);
            QString state;
            if (!day.sections.isEmpty() && isDayRead(*plan, day))
                state = tr(", read");
            else if (day.date == today)
                state = tr(", today");
            else if (!day.sections.isEmpty() && day.date < today)
                state = tr(", missed");
            lstDays->addItem(
                tr("Day %1, %2: %3%4").arg(i + 1).arg(shownDate(day.date), portionText(i), state));
        }
        const std::optional<qsizetype> current = todaysDay(*plan, today);
        lstDays->setCurrentRow(row >= 0 && row < lstDays->count() ? row : int(current.value_or(0)));
    }
    onDayChosen();
}

void FrmPlan::onDayChosen()
{
    const std::optional<ReadingPlan>& plan = m_planner.plan();
    const int row = lstDays->currentRow();
    const bool any
        = plan && row >= 0 && row < plan->days.size() && !plan->days.at(row).sections.isEmpty();
    cmdGoDay->setEnabled(any);
    cmdMark->setEnabled(any);
    cmdMark->setText(
        any && isDayRead(*plan, plan->days.at(row)) ? tr("Mark &Unread") : tr("Mark &Read"));
}

void FrmPlan::showProgress()
{
    for (QProgressBar* bar : headingBars)
        bar->deleteLater();
    headingBars.clear();
    while (QLayoutItem* item = m_barGrid->takeAt(0)) {
        if (QWidget* w = item->widget(); w && !qobject_cast<QProgressBar*>(w))
            w->deleteLater();
        delete item;
    }
    const std::optional<ReadingPlan>& plan = m_planner.plan();
    if (!plan) {
        prgWhole->setValue(0);
        return;
    }
    const std::vector<PlanSection>& sections = m_planner.sections();
    prgWhole->setValue(wholeProgress(*plan, sections).percent());
    const std::vector<PlanProgress> progress = headingProgress(*plan, sections);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        const QString title
            = progress[i].title.isEmpty() ? tr("Before the first heading") : progress[i].title;
        auto* label = new QLabel(title, m_barBox);
        label->setTextFormat(Qt::PlainText);
        auto* bar = new QProgressBar(m_barBox);
        bar->setObjectName(QStringLiteral("prgHeading_%1").arg(i));
        bar->setAccessibleName(title);
        bar->setRange(0, 100);
        bar->setValue(progress[i].percent());
        m_barGrid->addWidget(label, int(i), 0);
        m_barGrid->addWidget(bar, int(i), 1);
        headingBars.push_back(bar);
    }
    m_barGrid->setRowStretch(int(progress.size()), 1);
}

void FrmPlan::onMake()
{
    if (m_planner.plan()
        && m_services.dialogs.message(
               tr("Replace the plan you have with a new one? What you have marked read stays "
                  "marked."),
               tr("Tessaly"), MessageIcon::Question, MessageButtons::YesNo)
            != MessageAnswer::Yes)
        return;
    ReadingPlan settings = m_planner.plan().value_or(ReadingPlan());
    settings.kind = optMonths->isChecked() ? PlanKind::FeastMonths : PlanKind::Days;
    settings.length = optMonths->isChecked() ? spnMonths->value() : spnDays->value();
    settings.start = dtpStart->date();
    settings.todayAtStart = chkTodayAtStart->isChecked();
    settings.markOnScreen = chkOnScreen->isChecked();
    settings.showReadHeadings = chkShowRead->isChecked();
    settings.headings.clear();
    for (int i = 0; i < lstHeadings->count(); ++i) {
        if (lstHeadings->item(i)->checkState() == Qt::Checked)
            settings.headings << lstHeadings->item(i)->text();
    }
    if (m_planner.makePlan(settings))
        cmdToday->setFocus();
}

void FrmPlan::onMark()
{
    const std::optional<ReadingPlan>& plan = m_planner.plan();
    const int row = lstDays->currentRow();
    if (!plan || row < 0 || row >= plan->days.size())
        return;
    m_planner.markDay(row, !isDayRead(*plan, plan->days.at(row)));
    lstDays->setFocus();
}

void FrmPlan::onRemove()
{
    if (m_services.dialogs.message(tr("Remove the reading plan and what you have marked read?"),
            tr("Tessaly"), MessageIcon::Question, MessageButtons::YesNo)
        == MessageAnswer::Yes)
        m_planner.removePlan();
}

void FrmPlan::goToChosenDay()
{
    m_planner.goToDay(lstDays->currentRow());
}

bool FrmPlan::eventFilter(QObject* watched, QEvent* event)
{
    // Tab leaves the date as it leaves every other control, not for the date's next part (the
    // arrow keys and typing reach those).
    if (watched == dtpStart && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextPrevChild(
                key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    if (watched == lstDays && event->type() == QEvent::KeyPress
        && isEnterKey(*static_cast<QKeyEvent*>(event))) {
        goToChosenDay();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly
