#include "view/findbar.h"

#include "match/textfold.h"
#include "platform/twips.h"
#include "reading/wordformmatches.h"
#include "settings/appstate.h"
#include "view/enterkey.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QAction>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStringListModel>
#include <QStyle>
#include <algorithm>

namespace tessaly {

FindBar::FindBar(PageView& page, AppState& state, QStyle* frameStyle, QWidget* parent)
    : QGroupBox(tr("Text to look for"), parent)
    , m_page(page)
    , m_state(state)
{
    setObjectName(QStringLiteral("famTextToLookFor"));
    setStyle(frameStyle);
    placeTwips(*this, 0, 2205, 3510, 1095);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("txtFind"));
    m_box->setStyle(frameStyle);
    placeTwips(*m_box, 120, 240, 2175, 285);
    m_history = new QStringListModel(m_state.currentSettings.findHistory, this);
    auto* completer = new QCompleter(m_history, m_box);
    completer->setObjectName(QStringLiteral("findHistory"));
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    m_box->setCompleter(completer);
    // With the pop-up shown its Enter reaches the box past the filter below, as returnPressed.
    connect(m_box, &QLineEdit::returnPressed, this, &FindBar::enter);
    const std::array<QString, 4> captions { tr("&Next"), tr("&Previous"), tr("&First"),
        tr("&Last") };
    const std::array<double, 4> lefts { 960, 120, 1800, 2640 };
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new QPushButton(captions[i], this);
        m_buttons[i]->setObjectName(QStringLiteral("cmdFind_%1").arg(i));
        m_buttons[i]->setAutoDefault(false);
        placeTwips(*m_buttons[i], lefts[i], 600, 800, 375);
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { press(FindButton(i)); });
        m_buttons[i]->installEventFilter(this);
    }
    const std::array<QString, 2> rules { tr("Whole Word"), tr("Any Part") };
    for (std::size_t i = 0; i < m_wordRules.size(); ++i) {
        m_wordRules[i] = new QRadioButton(rules[i], this);
        m_wordRules[i]->setObjectName(QStringLiteral("optFind_%1").arg(i));
        m_wordRules[i]->setStyle(frameStyle);
        placeTwips(*m_wordRules[i], 2280, 160 + 200 * double(i), 1200, 195);
    }
    m_wordRules[1]->setChecked(true);

    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::textChanged, this, &FindBar::changed);
    connect(m_box, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.size() < 2)
            m_page.setMarks(MarkKind::FindHit, {});
    });
    connect(m_wordRules[0], &QRadioButton::toggled, this, &FindBar::changed);
    connect(&m_page, &PageView::composed, this, &FindBar::markOnComposedPage);

    m_scopeAction = m_box->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    m_scopeAction->setObjectName(QStringLiteral("actScope"));
    connect(m_scopeAction, &QAction::triggered, this, &FindBar::scopeRequested);
    m_wholeBookAction = m_box->addAction(
        style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    m_wholeBookAction->setObjectName(QStringLiteral("actWholeBook"));
    m_wholeBookAction->setToolTip(tr("Look in the whole book again"));
    connect(m_wholeBookAction, &QAction::triggered, this, [this] {
        m_state.scope = SearchScope();
        showScope();
    });
    showScope();
}

void FindBar::showScope()
{
    const SearchScope& scope = m_state.scope;
    m_scopeAction->setText(tr("Scope: %1").arg(scope.describe()));
    m_scopeAction->setToolTip(tr("Looks in %1. Choose where to look...").arg(scope.describe()));
    m_wholeBookAction->setVisible(!scope.wholeBook());
    // Heard with the box's name: a scope that is less than the book is never a surprise.
    m_box->setAccessibleDescription(
        scope.wholeBook() ? QString() : tr("Looks only in %1").arg(scope.describe()));
    Q_EMIT changed();
}

QString FindBar::text() const
{
    return m_box->text();
}

void FindBar::setText(const QString& text)
{
    m_box->setText(text);
}

bool FindBar::wholeWord() const
{
    return m_wordRules[0]->isChecked();
}

QList<QWidget*> FindBar::tabOrder() const
{
    return { m_box, m_buttons[1], m_buttons[0], m_buttons[2], m_buttons[3], m_wordRules[0],
        m_wordRules[1] };
}

void FindBar::press(FindButton button)
{
    m_box->setText(m_box->text().trimmed());
    rememberSearch(m_state.currentSettings.findHistory, m_box->text());
    offerHistory();
    Q_EMIT findRequested({ button, m_box->text(), wholeWord() });
    // A find on the page shown composes nothing: its marks follow the text found here.
    markOnComposedPage();
}

void FindBar::enter()
{
    // The hit stays selected and the reader stays in the box, so the next Enter finds the
    // next hit.
    press(FindButton::Next);
    m_box->setFocus(Qt::OtherFocusReason);
}

void FindBar::offerHistory()
{
    // The history may also be emptied from Options, so it is taken afresh before each key.
    if (m_history->stringList() != m_state.currentSettings.findHistory)
        m_history->setStringList(m_state.currentSettings.findHistory);
}

void FindBar::markOnComposedPage()
{
    // The page shows from its top, the focus where it was: the hits are marked where they
    // stand. One character would be found everywhere.
    if (m_box->text().size() <= 1)
        return;
    const MatchMode mode = matchModeFor(m_state.currentSettings.matchExactly);
    if (!m_state.wordForms) {
        m_page.markHits(m_box->text(), wholeWord(), mode);
        return;
    }
    // In word forms the marks are the words a find in them selects.
    std::vector<SectionSpan> spans;
    const QString page = m_page.pane().text();
    for (TextHit hit = findWordFormHit(page, m_box->text(), 0, wholeWord(), mode); hit.found();
         hit = findWordFormHit(
             page, m_box->text(), hit.start + std::max(1, hit.length), wholeWord(), mode)) {
        if (const std::optional<SectionSpan> span = m_page.spanAt(hit.start, hit.length))
            spans.push_back(*span);
    }
    m_page.setMarks(MarkKind::FindHit, std::move(spans));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // A button's shortcut clicks at once, not after the button's 100 ms click animation.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && std::find(m_buttons.begin(), m_buttons.end(), button) != m_buttons.end()
            && !static_cast<const QShortcutEvent*>(event)->isAmbiguous()) {
            button->click();
            return true;
        }
    }
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    offerHistory();
    if (isEnterKey(*static_cast<const QKeyEvent*>(event))) {
        enter();
        return true;
    }
    // Any other key in the box drops the selection.
    if (m_page.pane().selLength() != 0)
        m_page.pane().setSelLength(0);
    return false;
}

} // namespace tessaly
