#include "view/pageturner.h"

#include "model/datacontrol.h"
#include "settings/appstate.h"
#include "view/pageview.h"
#include "view/placehistory.h"
#include "view/textbox.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace tessaly {

PageTurner::PageTurner(
    DataControl& data, const AppState& state, PageView& page, PlaceHistory& history)
    : QObject(&page)
    , m_data(data)
    , m_state(state)
    , m_page(page)
    , m_history(history)
{
    setObjectName(QStringLiteral("pageTurner"));
    m_page.pane().installEventFilter(this);
}

void PageTurner::nextPage()
{
    turn(1);
}

void PageTurner::previousPage()
{
    turn(-1);
}

std::optional<qint64> PageTurner::target(int direction) const
{
    if (!m_data.hasCurrentRow())
        return std::nullopt;
    const Recordset& rs = m_data.recordset();
    const qint64 at = *rs.position();
    const qint64 perPage = std::max<qint64>(1, m_state.currentSettings.paragraphsPerPage);
    const qint64 to = direction > 0 ? at + perPage : std::max<qint64>(0, at - perPage);
    // The last page stays: there is nothing after it to show.
    if (to >= rs.recordCount() || to == at)
        return std::nullopt;
    return to;
}

std::optional<qint64> PageTurner::nextPageSection() const
{
    const std::optional<qint64> to = target(1);
    return to ? std::optional<qint64>(m_data.recordset().idAt(*to)) : std::nullopt;
}

void PageTurner::setWalkEnd(std::optional<qint64> lastSection)
{
    m_walkEnd = lastSection;
}

bool PageTurner::turn(int direction)
{
    if (direction > 0 && m_walkEnd && m_data.hasCurrentRow()) {
        const Recordset& rs = m_data.recordset();
        const qint64 at = *rs.position();
        const qint64 perPage = std::max<qint64>(1, m_state.currentSettings.paragraphsPerPage);
        for (qint64 row = at; row < std::min(rs.recordCount(), at + perPage); ++row) {
            if (rs.idAt(row) == *m_walkEnd) {
                const qint64 last = *std::exchange(m_walkEnd, std::nullopt);
                Q_EMIT walkEnded(last);
                return false;
            }
        }
    }
    const std::optional<qint64> to = target(direction);
    if (!to)
        return false;
    Recordset& rs = m_data.recordset();
    const qint64 at = *rs.position();
    m_history.walk([&rs, to, at] { rs.move(*to - at); });
    return true;
}

bool PageTurner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_page.pane() || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QScrollBar* bar = m_page.pane().verticalScrollBar();
    if (key->key() == Qt::Key_PageDown && bar->value() >= bar->maximum()) {
        nextPage();
        return true;
    }
    if (key->key() == Qt::Key_PageUp && bar->value() <= bar->minimum()) {
        if (turn(-1)) {
            TextBox& pane = m_page.pane();
            pane.moveCursor(QTextCursor::End);
            pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
        }
        return true;
    }
    return false;
}

} // namespace tessaly
