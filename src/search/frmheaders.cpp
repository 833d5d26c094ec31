#include "search/frmheaders.h"

#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowactivation.h"
#include "reading/headerline.h"
#include "settings/appstate.h"
#include "view/enterkey.h"
#include "view/frmmain.h"
#include "view/pageview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace tessaly {

namespace {

    QString frameCaption()
    {
        return QCoreApplication::translate(
            "tessaly::FrmHeaders", "Double-Click the Paragraph to View");
    }

} // namespace

FrmHeaders::FrmHeaders(FrmMain& main, DataControl& book, const AppState& state, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_state(state)
{
    setObjectName(QStringLiteral("frmHeaders"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("All Headers"));

    famHidden = new QGroupBox(frameCaption(), this);
    famHidden->setObjectName(QStringLiteral("famHidden"));
    headingList = new QListWidget(famHidden);
    headingList->setObjectName(QStringLiteral("lstAll"));
    headingList->setAccessibleName(tr("All Headers"));
    headingList->setSelectionMode(QAbstractItemView::SingleSelection);
    headingList->setSortingEnabled(false);
    headingList->installEventFilter(this);
    auto* frameLayout = new QVBoxLayout(famHidden);
    frameLayout->addWidget(headingList);

    okButton = new QPushButton(tr("&Go to this text"), this);
    okButton->setObjectName(QStringLiteral("cmdOk"));
    // Enter presses the button that has the focus, and "&Go to this text" from anywhere else.
    okButton->setDefault(true);
    allButton = new QPushButton(tr("&Close"), this);
    allButton->setObjectName(QStringLiteral("cmdAll"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(allButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(famHidden);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(headingList, &QListWidget::itemDoubleClicked, this, [this] { goToSelected(); });
    connect(okButton, &QPushButton::clicked, this, &FrmHeaders::goToSelected);
    connect(allButton, &QPushButton::clicked, this, &FrmHeaders::close);

    installActivationPolicy(*this, OnOtherWindowActive::KeepInFront, services.dialogs);
}

FrmHeaders::~FrmHeaders() = default;

void FrmHeaders::fillHeaders()
{
    BusyPointer busy;
    const AppState& state = m_state;
    const Recordset& rs = m_data.recordset();
    centerForm(*this);
    // A query lists its whole result; the book, from the reading position on.
    const std::optional<qint64> here
        = state.queryActive && rs.recordCount() > 0 ? 0 : rs.position();
    if (!here)
        return;
    const qint64 first = *here;
    const qint64 end = std::min(rs.recordCount(), first + kMaxHeaders);
    const QIcon readMark = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (qint64 at = first; at < end; ++at) {
        headingList->addItem(headerLine(rs.rowAt(at)));
        m_headerIds.push_back(rs.idAt(at));
        if (state.readSections.contains(rs.idAt(at))) {
            QListWidgetItem* line = headingList->item(headingList->count() - 1);
            line->setIcon(readMark);
            line->setData(Qt::AccessibleDescriptionRole, tr("read"));
        }
    }

    const QString count = QString::number(m_headerIds.size());
    setWindowTitle(state.queryActive
            ? tr("Headers from your 'Query' (%1 displayed)").arg(count)
            : tr("All headers from current page onward (%1 displayed)").arg(count));
    if (end < rs.recordCount())
        famHidden->setTitle(tr("%1  (Only 500 headers can be shown)").arg(frameCaption()));
    headingList->setCurrentRow(0);
}

void FrmHeaders::goToSelected()
{
    const int row = headingList->currentRow();
    if (row < 0 || row >= int(m_headerIds.size()) || headingList->selectedItems().isEmpty())
        return;
    if (!m_data.goToSection(m_headerIds[std::size_t(row)]))
        m_main.pageView().notifyFindFailed();
    close();
}

void FrmHeaders::reject()
{
    close();
}

void FrmHeaders::closeEvent(QCloseEvent* event)
{
    event->accept();
}

bool FrmHeaders::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == headingList) {
        // The line is taken when Enter is released; the press must not reach the default button.
        if (event->type() == QEvent::KeyPress && isEnterKey(*static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease && isEnterKey(*static_cast<QKeyEvent*>(event))) {
            goToSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly
