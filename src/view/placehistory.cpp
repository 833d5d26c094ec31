#include "view/placehistory.h"

#include "formats/booksource.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/appstate.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace tessaly {

namespace {

    // The mouse's back and forward buttons anywhere over the window; the widget under the
    // pointer (the page pane among them) would otherwise take the press as its own.
    class PointerButtons final : public QObject {
    public:
        PointerButtons(QWidget& window, QAction& back, QAction& forward)
            : QObject(&window)
            , m_window(window)
            , m_back(back)
            , m_forward(forward)
        {
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // A second quick press arrives as a double click.
            if (event->type() != QEvent::MouseButtonPress
                && event->type() != QEvent::MouseButtonDblClick)
                return false;
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (!widget || widget->window() != &m_window)
                return false;
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            QAction* action = button == Qt::BackButton ? &m_back
                : button == Qt::ForwardButton          ? &m_forward
                                                       : nullptr;
            if (!action)
                return false;
            if (action->isEnabled())
                action->trigger();
            return true;
        }

    private:
        QWidget& m_window;
        QAction& m_back;
        QAction& m_forward;
    };

} // namespace

PlaceHistory::PlaceHistory(DataControl& data, AppState& state, Services& services, QWidget& window)
    : QObject(&window)
    , m_data(data)
    , m_state(state)
    , m_services(services)
    , m_window(window)
{
    setObjectName(QStringLiteral("placeHistory"));
    connect(&m_data, &DataControl::repositioned, this, &PlaceHistory::settle);
}

void PlaceHistory::attach(QAction& back, QAction& forward)
{
    m_back = &back;
    m_forward = &forward;
    connect(m_back, &QAction::triggered, this, &PlaceHistory::goBack);
    connect(m_forward, &QAction::triggered, this, &PlaceHistory::goForward);
    new PointerButtons(m_window, back, forward);
    updateItems();
}

void PlaceHistory::walk(const std::function<void()>& move)
{
    const QScopedValueRollback<bool> walking(m_walking, true);
    move();
}

std::optional<ReadingPlace> PlaceHistory::currentPlace() const
{
    if (!m_data.hasCurrentRow())
        return std::nullopt;
    return ReadingPlace { m_data.recordSource(), m_data.recordset().current().id };
}

void PlaceHistory::settle()
{
    const std::optional<ReadingPlace> here = currentPlace();
    if (!here)
        return;
    if (m_here && !m_walking)
        m_history.jumped(*m_here, *here);
    m_here = here;
    updateItems();
}

void PlaceHistory::updateItems()
{
    if (!m_back)
        return;
    m_back->setEnabled(m_here && m_history.canGoBack(*m_here));
    m_forward->setEnabled(m_here && m_history.canGoForward(*m_here));
}

void PlaceHistory::goBack()
{
    if (!m_here)
        return;
    if (const std::optional<ReadingPlace> place = m_history.back(*m_here))
        goTo(*place);
    updateItems();
}

void PlaceHistory::goForward()
{
    if (!m_here)
        return;
    if (const std::optional<ReadingPlace> place = m_history.forward(*m_here))
        goTo(*place);
    updateItems();
}

void PlaceHistory::goTo(const ReadingPlace& place)
{
    walk([this, &place] {
        try {
            if (m_data.recordSource().toText() != place.source.toText()) {
                // Into a query's result or out of it, as the query and UnQuery go.
                m_state.queryActive = !place.source.isTable();
                m_data.setRecordSource(place.source);
                m_data.refresh();
            }
            m_data.goToSection(place.section);
        } catch (const BookError& e) {
            m_services.dialogs.message(
                e.message(), QString(), MessageIcon::Critical, MessageButtons::Ok);
        }
    });
}

} // namespace tessaly
