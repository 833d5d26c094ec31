#include "search/frmheaders.h"

#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowactivation.h"
#include "reading/headerline.h"
#include "state/appstate.h"
#include "view/enterkey.h"
#include "view/frmmain.h"
#include "view/frmmain_flagscope.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace tessaly {

namespace {

const QString& frameCaption()
{
    static const QString caption = QStringLiteral("Double-Click the Paragraph to View");
    return caption;
}

} // namespace

FrmHeaders::FrmHeaders(FrmMain& main) : QDialog(&main), m_main(main)
{
    setObjectName(QStringLiteral("frmHeaders"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("All Headers"));

    famHidden = new QGroupBox(frameCaption(), this);
    famHidden->setObjectName(QStringLiteral("famHidden"));
    lstAll = new QListWidget(famHidden);
    lstAll->setObjectName(QStringLiteral("lstAll"));
    lstAll->setAccessibleName(QStringLiteral("All Headers"));
    lstAll->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAll->setSortingEnabled(false);
    lstAll->installEventFilter(this);
    auto* frameLayout = new QVBoxLayout(famHidden);
    frameLayout->addWidget(lstAll);

    cmdOk = new QPushButton(QStringLiteral("&Go to this text"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Enter presses the button that has the focus, and "&Go to this text" from anywhere else.
    cmdOk->setDefault(true);
    cmdAll = new QPushButton(QStringLiteral("&Close"), this);
    cmdAll->setObjectName(QStringLiteral("cmdAll"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdAll);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(famHidden);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(lstAll, &QListWidget::itemDoubleClicked, this, [this] { goToSelected(); });
    connect(cmdOk, &QPushButton::clicked, this, &FrmHeaders::goToSelected);
    connect(cmdAll, &QPushButton::clicked, this, &FrmHeaders::close);

    installActivationPolicy(*this, OnOtherWindowActive::KeepInFront, m_main.services().dialogs);
}

FrmHeaders::~FrmHeaders() = default;

void FrmHeaders::fillHeaders()
{
    BusyPointer busy;
    AppState& state = m_main.state();
    try {
        // Neither the walk nor the way back to the reading position recomposes the page.
        const FlagScope composing(state.composing);
        Recordset& rs = m_main.rs();
        const Bookmark start = rs.bookmark();
        centerForm(*this);
        if (state.queryActive)
            rs.moveFirst();
        if (rs.eof() || rs.bof()) {
            if (start.isValid())
                rs.setBookmark(start);
            return;
        }
        bool cut = false;
        while (true) {
            lstAll->addItem(headerLine(rs.current()));
            m_headerIds.push_back(rs.current().id);
            rs.moveNext();
            if (rs.eof())
                break;
            if (int(m_headerIds.size()) == kMaxHeaders) {
                cut = true;
                break;
            }
        }
        rs.moveFirst();
        rs.setBookmark(start);

        const QString count = QString::number(m_headerIds.size());
        setWindowTitle(state.queryActive
                ? QStringLiteral("Headers from your 'Query' (") + count + QStringLiteral(" displayed)")
                : QStringLiteral("All headers from current page onward (") + count
                    + QStringLiteral(" displayed)"));
        if (cut)
            famHidden->setTitle(frameCaption() + QStringLiteral("  (Only 500 headers can be shown)"));
    } catch (const std::exception&) {
        resetToWholeBook();
        return;
    }
    lstAll->setCurrentRow(0);
}

void FrmHeaders::resetToWholeBook()
{
    try {
        m_main.showWholeBook();
    } catch (const std::exception&) {
        // Nothing more can be done here; the main window reports a book it cannot read.
    }
}

void FrmHeaders::goToSelected()
{
    const int row = lstAll->currentRow();
    if (row < 0 || row >= int(m_headerIds.size()) || lstAll->selectedItems().isEmpty())
        return;
    m_main.rs().findFirst(Criterion::equals(Field::ID, m_headerIds[std::size_t(row)]));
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
    if (watched == lstAll) {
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
