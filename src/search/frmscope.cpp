#include "search/frmscope.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "view/findbar.h"
#include "view/frmmain.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessaly {

FrmScope::FrmScope(FrmMain& main, AppState& state, Services& services, QWidget* owner)
    : QDialog(owner != nullptr ? owner : static_cast<QWidget*>(&main))
    , m_main(main)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmScope"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Search Scope"));

    auto* headingsLabel = new QLabel(tr("Look only under these &headings (none: all):"), this);
    lstScopeHeadings = new QListWidget(this);
    lstScopeHeadings->setObjectName(QStringLiteral("lstScopeHeadings"));
    lstScopeHeadings->setAccessibleName(tr("Headings to look under"));
    headingsLabel->setBuddy(lstScopeHeadings);
    for (const QString& title : state.headingTitles) {
        if (title.trimmed().isEmpty())
            continue;
        auto* item = new QListWidgetItem(title.trimmed(), lstScopeHeadings);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(state.scope.headings.contains(title.trimmed(), Qt::CaseInsensitive)
                ? Qt::Checked
                : Qt::Unchecked);
    }
    if (lstScopeHeadings->count() > 0)
        lstScopeHeadings->setCurrentRow(0);

    spnScopeFirst = new QSpinBox(this);
    spnScopeFirst->setObjectName(QStringLiteral("spnScopeFirst"));
    spnScopeFirst->setRange(0, 99999);
    spnScopeFirst->setSpecialValueText(tr("the first"));
    spnScopeFirst->setValue(int(state.scope.firstPage));
    spnScopeLast = new QSpinBox(this);
    spnScopeLast->setObjectName(QStringLiteral("spnScopeLast"));
    spnScopeLast->setRange(0, 99999);
    spnScopeLast->setSpecialValueText(tr("the last"));
    spnScopeLast->setValue(int(state.scope.lastPage));
    spnScopeFirst->setAccessibleName(tr("From page"));
    spnScopeLast->setAccessibleName(tr("To page"));
    // The entry inside takes the focus: it is what a screen reader names.
    for (QSpinBox* spin : { spnScopeFirst, spnScopeLast })
        if (auto* entry = spin->findChild<QLineEdit*>())
            entry->setAccessibleName(spin->accessibleName());
    auto* pages = new QFormLayout;
    pages->addRow(tr("Fro&m page:"), spnScopeFirst);
    pages->addRow(tr("T&o page:"), spnScopeLast);

    const std::array<QString, 3> captions { tr("&OK"), tr("&Whole Book"), tr("&Cancel") };
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < cmdScope.size(); ++i) {
        cmdScope[i] = new QPushButton(captions[i], this);
        cmdScope[i]->setObjectName(QStringLiteral("cmdScope_%1").arg(i));
        buttons->addWidget(cmdScope[i]);
    }
    cmdScope[0]->setDefault(true);
    connect(cmdScope[0], &QPushButton::clicked, this, &FrmScope::apply);
    connect(cmdScope[1], &QPushButton::clicked, this, &FrmScope::wholeBook);
    connect(cmdScope[2], &QPushButton::clicked, this, &FrmScope::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingsLabel);
    layout->addWidget(lstScopeHeadings, 1);
    layout->addLayout(pages);
    layout->addLayout(buttons);
    adjustSize();
    centerForm(*this);
}

FrmScope::~FrmScope() = default;

void FrmScope::apply()
{
    SearchScope scope;
    for (int i = 0; i < lstScopeHeadings->count(); ++i) {
        const QListWidgetItem* item = lstScopeHeadings->item(i);
        if (item->checkState() == Qt::Checked)
            scope.headings << item->text();
    }
    scope.firstPage = spnScopeFirst->value();
    scope.lastPage = spnScopeLast->value();
    if (scope.lastPage > 0 && scope.lastPage < scope.firstPage) {
        notify(m_services.dialogs, tr("The last page comes before the first."));
        spnScopeLast->setFocus();
        return;
    }
    if (scope.firstPage == 0 && scope.lastPage > 0)
        scope.firstPage = 1;
    m_state.scope = scope;
    setScope();
}

void FrmScope::wholeBook()
{
    m_state.scope = SearchScope();
    setScope();
}

void FrmScope::setScope()
{
    m_main.findBar().showScope();
    Q_EMIT scopeChanged();
    close();
}

} // namespace tessaly
