#include "search/frmquery.h"

#include "formats/booksource.h"
#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowactivation.h"
#include "reading/querybuild.h"
#include "settings/appstate.h"
#include "view/findbar.h"
#include "view/framestyle.h"
#include "view/frmmain.h"
#include "view/windowfront.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QVBoxLayout>
#include <exception>

namespace tessaly {

FrmQuery::FrmQuery(FrmMain& main, DataControl& book, AppState& state, Services& services,
    std::function<void()> openHeaders, std::function<void()> openScope)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_state(state)
    , m_services(services)
    , m_openHeaders(std::move(openHeaders))
    , m_openScope(std::move(openScope))
{
    setObjectName(QStringLiteral("frmQuery"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Query to view only certain paragraphs"));
    buildControls();

    // Connectors start at AND; the terms come back from the last opening.
    for (QComboBox* box : cboAndOr)
        box->setCurrentIndex(0);
    for (std::size_t i = 0; i < txtQuery.size(); ++i)
        txtQuery[i]->setText(state.queryTerms.terms[i]);

    adjustSize();
    centerForm(*this);
    installActivationPolicy(
        *this, [this] { reloadInFront(); }, m_services.dialogs);
}

void FrmQuery::reloadInFront()
{
    // As if closed and loaded again: the terms come back, the connectors and the check box
    // start afresh.
    saveTerms();
    for (QComboBox* box : cboAndOr)
        box->setCurrentIndex(0);
    chkHeader->setChecked(false);
    centerForm(*this);
    bringToFront(*this);
}

FrmQuery::~FrmQuery() = default;

void FrmQuery::buildControls()
{
    famQuery = new QGroupBox(tr("Enter text(s) to search for"), this);
    famQuery->setObjectName(QStringLiteral("famQuery"));
    auto* grid = new QGridLayout(famQuery);
    // Every term offers the one history of terms, newest first.
    m_history = new QStringListModel(m_state.currentSettings.queryHistory, this);
    for (std::size_t i = 0; i < txtQuery.size(); ++i) {
        auto* edit = new QLineEdit(famQuery);
        edit->setObjectName(QStringLiteral("txtQuery_%1").arg(i));
        // Without a name of its own every entry is heard as the frame's caption.
        edit->setAccessibleName(tr("Text %1 to search for").arg(i + 1));
        edit->installEventFilter(this);
        auto* completer = new QCompleter(m_history, edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        edit->setCompleter(completer);
        // Room for a phrase, not just a word.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 44);
        txtQuery[i] = edit;
        grid->addWidget(edit, int(i), 1);
        if (i == 0)
            continue;
        auto* box = new QComboBox(famQuery);
        box->setObjectName(QStringLiteral("cboAndOr_%1").arg(i - 1));
        nameDropDown(*box, tr("Text %1 joined by").arg(i + 1));
        box->addItem(tr("AND"));
        box->addItem(tr("OR"));
        box->addItem(tr("AND NOT"));
        box->addItem(tr("NEAR"));
        cboAndOr[i - 1] = box;
        grid->addWidget(box, int(i), 0);
    }
    grid->setColumnStretch(1, 1);

    lblPrecedence = new QLabel(
        tr("NEAR binds tightest, then AND and AND NOT, then OR: a OR b AND NOT c NEAR d "
           "is a OR (b AND NOT (c NEAR d))."),
        this);
    lblPrecedence->setObjectName(QStringLiteral("lblPrecedence"));
    lblPrecedence->setWordWrap(true);

    auto* nearRow = new QHBoxLayout;
    spnNearWords = new QSpinBox(this);
    spnNearWords->setObjectName(QStringLiteral("spnNearWords"));
    spnNearWords->setRange(0, 999);
    spnNearWords->setValue(m_state.queryTerms.near.words);
    spnNearWords->setAccessibleName(tr("NEAR: words apart at most"));
    spnNearSections = new QSpinBox(this);
    spnNearSections->setObjectName(QStringLiteral("spnNearSections"));
    spnNearSections->setRange(0, 99);
    spnNearSections->setSpecialValueText(tr("none (one section)"));
    spnNearSections->setValue(m_state.queryTerms.near.sections);
    spnNearSections->setAccessibleName(tr("NEAR: or sections apart at most"));
    // The entry inside takes the focus: it is what a screen reader names.
    for (QSpinBox* spin : { spnNearWords, spnNearSections })
        if (auto* entry = spin->findChild<QLineEdit*>())
            entry->setAccessibleName(spin->accessibleName());
    auto* wordsLabel = new QLabel(tr("NEAR: within &words"), this);
    wordsLabel->setBuddy(spnNearWords);
    auto* sectionsLabel = new QLabel(tr("or in &sections apart"), this);
    sectionsLabel->setBuddy(spnNearSections);
    nearRow->addWidget(wordsLabel);
    nearRow->addWidget(spnNearWords);
    nearRow->addWidget(sectionsLabel);
    nearRow->addWidget(spnNearSections);
    nearRow->addStretch(1);

    auto* scopeRow = new QHBoxLayout;
    lblScope = new QLabel(this);
    lblScope->setObjectName(QStringLiteral("lblScope"));
    cmdQueryScope = new QPushButton(tr("Sco&pe..."), this);
    cmdQueryScope->setObjectName(QStringLiteral("cmdQueryScope"));
    cmdQueryScope->setAutoDefault(false);
    scopeRow->addWidget(lblScope, 1);
    scopeRow->addWidget(cmdQueryScope);
    const auto showScope
        = [this] { lblScope->setText(tr("Looks in: %1").arg(m_state.scope.describe())); };
    showScope();
    connect(&m_main.findBar(), &FindBar::changed, this, showScope);
    connect(cmdQueryScope, &QPushButton::clicked, this, [this] {
        if (m_openScope)
            m_openScope();
    });

    chkHeader = new QCheckBox(tr("View results in a header index (Like a list)"), this);
    chkHeader->setObjectName(QStringLiteral("chkHeader"));

    const std::array<QString, 3> captions { tr("&OK"), tr("Clear &Form"), tr("&Cancel") };
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < cmdQuery.size(); ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmdQuery_%1").arg(i));
        cmdQuery[i] = button;
        buttons->addWidget(button);
    }
    // Enter presses the button that has the focus, and "&OK" from anywhere else.
    cmdQuery[0]->setDefault(true);
    connect(cmdQuery[0], &QPushButton::clicked, this, &FrmQuery::runQuery);
    connect(cmdQuery[1], &QPushButton::clicked, this, &FrmQuery::clearForm);
    connect(cmdQuery[2], &QPushButton::clicked, this, &FrmQuery::cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(famQuery);
    layout->addWidget(lblPrecedence);
    layout->addLayout(nearRow);
    layout->addLayout(scopeRow);
    layout->addWidget(chkHeader);
    layout->addLayout(buttons);

    // The terms' borders and the check box drawn as the reading window's, seen on any palette.
    auto* style = new FrameStyle;
    style->setParent(this);
    for (QLineEdit* edit : txtQuery)
        edit->setStyle(style);
    chkHeader->setStyle(style);

    // Term 0, connector 0, term 1, ... term 6, the buttons, then the check box.
    QWidget* previous = txtQuery[0];
    for (std::size_t i = 1; i < txtQuery.size(); ++i) {
        setTabOrder(previous, cboAndOr[i - 1]);
        setTabOrder(cboAndOr[i - 1], txtQuery[i]);
        previous = txtQuery[i];
    }
    for (QPushButton* button : cmdQuery) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, chkHeader);
    setTabOrder(chkHeader, spnNearWords);
    setTabOrder(spnNearWords, spnNearSections);
    setTabOrder(spnNearSections, cmdQueryScope);
}

std::optional<Criterion> FrmQuery::buildQuerySql()
{
    std::vector<QueryTerm> terms;
    for (std::size_t i = 0; i < txtQuery.size(); ++i) {
        const auto connector = i == 0
            ? QueryConnector::And
            : static_cast<QueryConnector>(cboAndOr[i - 1]->currentIndex());
        terms.push_back({ txtQuery[i]->text(), connector });
    }
    std::optional<Criterion> where
        = buildQueryCriterion(terms, matchModeFor(m_state.currentSettings.matchExactly),
            { spnNearWords->value(), spnNearSections->value() }, m_state.wordForms);
    if (!where) {
        notify(m_services.dialogs,
            tr("Please enter some text to look for in at least the first text box."));
        txtQuery[0]->setFocus();
        return where;
    }
    return scoped(*where, m_state.scope);
}

void FrmQuery::runQuery()
{
    const std::optional<Criterion> where = buildQuerySql();
    if (!where)
        return;
    AppState& state = m_state;
    // The first term ends newest, as it is the one the result shows selected.
    for (auto edit = txtQuery.rbegin(); edit != txtQuery.rend(); ++edit)
        rememberSearch(state.currentSettings.queryHistory, (*edit)->text().trimmed());
    m_history->setStringList(state.currentSettings.queryHistory);
    DataControl& control = m_data;
    const RecordSource source = RecordSource::selection(*where);
    QString failure;
    // The result's first page shows the first term selected.
    FindBar& findBar = m_main.findBar();
    const QString findBefore = findBar.text();
    findBar.setText(txtQuery[0]->text());
    try {
        state.queryActive = true;
        BusyPointer busy;
        control.setRecordSource(source);
        control.refresh(); // an empty result is reset to the whole book by the main window
        if (chkHeader->isChecked()) {
            // This window is about to close: out of sight it cannot fight the index for the front.
            hide();
            m_openHeaders();
        } else {
            showQueryResults(control, m_services.dialogs);
        }
        if (control.recordSource().isTable()) {
            m_main.show();
            m_main.activateWindow();
        }
    } catch (const BookError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure.isEmpty()) {
        close();
        return;
    }
    findBar.setText(findBefore);

    show();
    m_services.dialogs.message(
        tr("Error in Displaying Query: \n\n%1\n\n%2").arg(failure, source.toText()), QString(),
        MessageIcon::None, MessageButtons::Ok);
}

void FrmQuery::clearForm()
{
    for (QLineEdit* edit : txtQuery)
        edit->clear();
    for (QComboBox* box : cboAndOr)
        box->setCurrentIndex(1);
}

void FrmQuery::cancel()
{
    close();
    bringToFront(m_main);
}

void FrmQuery::reject()
{
    cancel();
}

void FrmQuery::saveTerms()
{
    AppState& state = m_state;
    for (std::size_t i = 0; i < txtQuery.size(); ++i)
        state.queryTerms.terms[i] = txtQuery[i]->text();
    state.queryTerms.near = { spnNearWords->value(), spnNearSections->value() };
}

void FrmQuery::closeEvent(QCloseEvent* event)
{
    // Not QDialog's: that would route the close through reject() again.
    saveTerms();
    event->accept();
}

bool FrmQuery::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* edit : txtQuery) {
            if (watched == edit)
                edit->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showQueryResults(const DataControl& book, Dialogs& dialogs)
{
    if (book.recordSource().isTable())
        return;
    dialogs.message(QCoreApplication::translate("tessaly::FrmQuery",
                        "Query Results:\r\n\r\nThere were %1 paragraph/sections found.\r\n\r\n"
                        "To see a nice list of their headers choose the VIEW menu then the "
                        "HEADERS INDEX option.")
                        .arg(book.recordset().recordCount()),
        QCoreApplication::translate("tessaly::FrmQuery", "Tessaly"), MessageIcon::Information,
        MessageButtons::Ok);
}

} // namespace tessaly
