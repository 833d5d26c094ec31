#include "book/booksource.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/placehistory.h"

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
    m_history->attach(*mnuBack, *mnuForward);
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
    m_history->walk([&rs, to, at] { rs.move(*to - at); });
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
    m_history->walk([this, id = *s.lastPlace.sectionId] { m_data.goToSection(id); });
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
