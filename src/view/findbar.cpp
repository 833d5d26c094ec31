#include "view/findbar.h"

#include "book/textfold.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/enterkey.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tessaly {

FindBar::FindBar(PageView& page, const AppState& state, QStyle* frameStyle, QWidget* parent)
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
    const std::array<QString, 4> captions { tr("&Next"), tr("&Previous"), tr("&First"),
        tr("&Last") };
    const std::array<double, 4> lefts { 960, 120, 1800, 2640 };
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new QPushButton(captions[i], this);
        m_buttons[i]->setObjectName(QStringLiteral("cmdFind_%1").arg(i));
        m_buttons[i]->setAutoDefault(false);
        placeTwips(*m_buttons[i], lefts[i], 600, 800, 375);
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { press(FindButton(i)); });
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
    connect(m_wordRules[0], &QRadioButton::toggled, this, &FindBar::changed);
    connect(&m_page, &PageView::composed, this, &FindBar::selectOnComposedPage);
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
    Q_EMIT findRequested({ button, m_box->text(), wholeWord() });
}

void FindBar::selectOnComposedPage()
{
    // One character would be found everywhere; the find of one selects its own hit.
    if (m_box->text().size() > 1)
        m_page.selectOnPage(
            m_box->text(), 0, wholeWord(), matchModeFor(m_state.currentSettings.matchExactly));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const bool enter = isEnterKey(*static_cast<const QKeyEvent*>(event));
    if (enter)
        press(FindButton::Next);
    // Any key in the box drops the selection; after Enter the caret stays at the hit.
    m_page.pane().setSelLength(0);
    return enter;
}

} // namespace tessaly
