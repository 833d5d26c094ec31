#include "book/booksource.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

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

    QAction* pageItem(QMenu* menu, const QString& name, const QString& caption, QKeyCombination key)
    {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(key));
        return action;
    }

} // namespace

void FrmMain::buildPageItems(QMenu* view)
{
    view->addSeparator()->setObjectName(QStringLiteral("mnuPageSeparator"));
    mnuNextPage = pageItem(
        view, QStringLiteral("mnuNextPage"), tr("Next Page"), Qt::CTRL | Qt::Key_PageDown);
    mnuPreviousPage = pageItem(
        view, QStringLiteral("mnuPreviousPage"), tr("Previous Page"), Qt::CTRL | Qt::Key_PageUp);
    mnuBack = pageItem(view, QStringLiteral("mnuBack"), tr("Back"), Qt::ALT | Qt::Key_Left);
    mnuForward
        = pageItem(view, QStringLiteral("mnuForward"), tr("Forward"), Qt::ALT | Qt::Key_Right);
    connect(mnuNextPage, &QAction::triggered, this, &FrmMain::nextPage);
    connect(mnuPreviousPage, &QAction::triggered, this, &FrmMain::previousPage);
    connect(mnuBack, &QAction::triggered, this, &FrmMain::goBack);
    connect(mnuForward, &QAction::triggered, this, &FrmMain::goForward);
    new PointerButtons(*this, *mnuBack, *mnuForward);
    updateHistoryItems();
}

void FrmMain::nextPage()
{
    turnPage(1);
}

void FrmMain::previousPage()
{
    turnPage(-1);
}

std::optional<qint64> FrmMain::pageTurnTarget(int direction) const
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

std::optional<qint64> FrmMain::nextPageSection() const
{
    const std::optional<qint64> to = pageTurnTarget(1);
    return to ? std::optional<qint64>(m_data.recordset().idAt(*to)) : std::nullopt;
}

void FrmMain::turnPage(int direction)
{
    const std::optional<qint64> to = pageTurnTarget(direction);
    if (!to)
        return;
    Recordset& rs = m_data.recordset();
    const qint64 at = *rs.position();
    walk([&rs, to, at] { rs.move(*to - at); });
}

bool FrmMain::pagePaneKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QScrollBar* bar = pagePane().verticalScrollBar();
    if (key->key() == Qt::Key_PageDown && bar->value() >= bar->maximum()) {
        nextPage();
        return true;
    }
    if (key->key() == Qt::Key_PageUp && bar->value() <= bar->minimum()) {
        previousPage();
        return true;
    }
    return false;
}

void FrmMain::walk(const std::function<void()>& move)
{
    const QScopedValueRollback<bool> walking(m_walking, true);
    move();
}

std::optional<ReadingPlace> FrmMain::currentPlace() const
{
    if (!m_data.hasCurrentRow())
        return std::nullopt;
    return ReadingPlace { m_data.recordSource(), m_data.recordset().bookmark() };
}

void FrmMain::settlePlace()
{
    const std::optional<ReadingPlace> here = currentPlace();
    if (!here)
        return;
    if (m_here && !m_walking)
        m_history.jumped(*m_here, *here);
    m_here = here;
    updateHistoryItems();
}

void FrmMain::updateHistoryItems()
{
    if (!mnuBack)
        return;
    mnuBack->setEnabled(m_here && m_history.canGoBack(*m_here));
    mnuForward->setEnabled(m_here && m_history.canGoForward(*m_here));
}

void FrmMain::goBack()
{
    if (!m_here)
        return;
    if (const std::optional<ReadingPlace> place = m_history.back(*m_here))
        goTo(*place);
    updateHistoryItems();
}

void FrmMain::goForward()
{
    if (!m_here)
        return;
    if (const std::optional<ReadingPlace> place = m_history.forward(*m_here))
        goTo(*place);
    updateHistoryItems();
}

void FrmMain::goTo(const ReadingPlace& place)
{
    walk([this, &place] {
        try {
            if (m_data.recordSource().toText() != place.source.toText()) {
                // Into a query's result or out of it, as the query and UnQuery go.
                m_state.queryActive = !place.source.isTable();
                m_data.setRecordSource(place.source);
                m_data.refresh();
            }
            m_data.recordset().setBookmark(place.at);
        } catch (const BookError& e) {
            m_services.dialogs.message(
                e.message(), QString(), MessageIcon::Critical, MessageButtons::Ok);
        }
    });
}

bool FrmMain::placeAsLeft()
{
    const DisplaySettings& s = m_state.currentSettings;
    if (!s.openWhereLeftOff || !s.lastPlace.geometry)
        return false;
    const QRect twips = *s.lastPlace.geometry;
    QRect rect = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    // A screen unplugged since, or a smaller one: the window must not open out of reach.
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        return false;
    rect.setSize(rect.size().boundedTo(screen->availableGeometry().size()));
    setGeometry(rect);
    if (s.lastPlace.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

void FrmMain::openOnLastSection()
{
    const DisplaySettings& s = m_state.currentSettings;
    if (!s.openWhereLeftOff || !s.lastPlace.sectionId || !m_data.isOpen())
        return;
    // A section no longer in the book leaves the first page, without a word.
    walk([this, id = *s.lastPlace.sectionId] {
        m_data.recordset().findFirst(Criterion::equals(Field::ID, id));
    });
}

void FrmMain::rememberPlace()
{
    LastPlace& last = m_state.currentSettings.lastPlace;
    if (m_data.hasCurrentRow())
        last.sectionId = m_data.recordset().current().id;
    const bool maximized = windowState() & Qt::WindowMaximized;
    const QRect rect = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)
        ? normalGeometry()
        : geometry();
    // A window that was never shown in its normal size has no such place to keep.
    if (rect.isValid()) {
        const auto x = [](int px) { return int(std::lround(pixelsToTwipsX(px))); };
        const auto y = [](int px) { return int(std::lround(pixelsToTwipsY(px))); };
        last.geometry = QRect(x(rect.x()), y(rect.y()), x(rect.width()), y(rect.height()));
    }
    last.maximized = maximized;
}

} // namespace tessaly
