#include "feast/frmfeastselect.h"

#include "feast/frmfeast.h"
#include "match/criterion.h"
#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "reading/textcut.h"
#include "settings/appstate.h"
#include "view/enterkey.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace tessaly {

namespace {
    const QString kCrLf = QStringLiteral("\r\n");
}

QString composeFeastWriting(const QString& communityName, const QString& feastText,
    const std::optional<QString>& roman, const std::optional<QString>& body, qint64 page)
{
    return QCoreApplication::translate("tessaly::FrmFeastSelect", "%1  -  The Feast of %2")
               .arg(communityName, feastText)
        + kCrLf + kCrLf + roman.value_or(QString()).trimmed() + QStringLiteral("  ")
        + body.value_or(QString()) + kCrLf + kCrLf
        + QCoreApplication::translate("tessaly::FrmFeastSelect", "Tessaly p.%1").arg(page);
}

FrmFeastSelect::FrmFeastSelect(FrmFeast& wizard)
    : QWidget(&wizard, Qt::Window | Qt::Dialog)
    , m_wizard(wizard)
{
    setObjectName(QStringLiteral("frmFeastSelect"));
    setWindowTitle(tr("Select those Writtings for your Feast"));
    announceAsWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Wide enough for a row's page and seventy characters of text.
    setFixedSize(twipsToPixelsX(10500), twipsToPixelsY(5100));

    famFeastSelect = new QGroupBox(tr("Click on those Writings you would like."), this);
    famFeastSelect->setObjectName(QStringLiteral("famFeastSelect"));
    placeTwips(*famFeastSelect, 105, 105, 10290, 4275);
    feastList = new QListWidget(famFeastSelect);
    feastList->setObjectName(QStringLiteral("lstFeast"));
    feastList->setAccessibleName(famFeastSelect->title());
    // A click selects or deselects one row without touching the others.
    feastList->setSelectionMode(QAbstractItemView::MultiSelection);
    placeTwips(*feastList, 120, 300, 10050, 3855);

    cancelOkButtons[1] = new QPushButton(tr("&Ok"), this);
    cancelOkButtons[1]->setObjectName(QStringLiteral("cmdFeastSelect_1"));
    cancelOkButtons[1]->setDefault(true);
    placeTwips(*cancelOkButtons[1], 8100, 4560, 1095, 375);
    cancelOkButtons[0] = new QPushButton(tr("&Cancel"), this);
    cancelOkButtons[0]->setObjectName(QStringLiteral("cmdFeastSelect_0"));
    placeTwips(*cancelOkButtons[0], 9300, 4560, 1095, 375);
    connect(cancelOkButtons[0], &QPushButton::clicked, this, &FrmFeastSelect::onCancel);
    connect(cancelOkButtons[1], &QPushButton::clicked, this, &FrmFeastSelect::onOk);
    auto* esc = new QAction(this);
    esc->setShortcut(Qt::Key_Escape);
    addAction(esc);
    connect(esc, &QAction::triggered, this, &FrmFeastSelect::onCancel);

    centerForm(*this);
    fillSelectionList();
}

void FrmFeastSelect::fillSelectionList()
{
    feastList->clear();
    m_listIds.clear();
    const Recordset& rs = m_wizard.feastData().recordset();
    for (qint64 at = 0; at < rs.recordCount(); ++at) {
        const SectionRecord row = rs.rowAt(at);
        const QString body = row.body.value_or(QString()).trimmed();
        feastList->addItem(
            tr("Page: %1    %2...").arg(QString::number(row.page), leftWhole(body, 70)));
        m_listIds.push_back(row.id);
        if (int(m_listIds.size()) > kMaxRows - 1) {
            setWindowTitle(tr("Only 500 headers can be shown"));
            return;
        }
    }
}

void FrmFeastSelect::keyPressEvent(QKeyEvent* event)
{
    // A plain window has no default button of its own: Enter presses the focused button, or Ok.
    if (isEnterKey(*event)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused ? focused : cancelOkButtons[1])->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmFeastSelect::onCancel()
{
    m_wizard.state().feastWritings = QStringList { QString() };
    close();
}

void FrmFeastSelect::onOk()
{
    AppState& state = m_wizard.state();
    state.feastWritings = QStringList { QString() };
    if (feastList->selectedItems().isEmpty()) {
        m_wizard.services().dialogs.message(tr("Please select at least one item please."),
            tr("Tessaly"), MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    for (int r = 0; r < feastList->count(); ++r) {
        if (!feastList->item(r)->isSelected())
            continue;
        const std::optional<SectionRecord> found
            = m_wizard.feastData().sectionById(m_listIds[size_t(r)]);
        if (!found)
            continue;
        const SectionRecord& row = *found;
        state.feastWritings.append(composeFeastWriting(
            state.communityName, m_wizard.selectedFeastText(), row.roman, row.body, row.page));
    }
    m_wizard.goToStep(5);
    close();
}

} // namespace tessaly
