#include "book/booksource.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/pageturner.h"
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
    connect(mnuNextPage, &QAction::triggered, m_turner, &PageTurner::nextPage);
    connect(mnuPreviousPage, &QAction::triggered, m_turner, &PageTurner::previousPage);
    m_history->attach(*mnuBack, *mnuForward);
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
