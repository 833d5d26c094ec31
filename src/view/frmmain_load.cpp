#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/pagelocator.h"
#include "view/placehistory.h"
#include "view/readingmenus.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tessaly {

void FrmMain::load(const QString& databasePath)
{
    m_data.setDatabaseName(databasePath);
    showBook();
}

void FrmMain::load(std::shared_ptr<BookData> book)
{
    m_data.adoptBook(std::move(book));
    showBook();
}

void FrmMain::showBook()
{
    m_data.setRecordSource(RecordSource::table());
    // Opens on the first section; its repositioning composes the first page.
    m_data.refresh();

    if (m_state.headingTitles.isEmpty())
        m_state.headingTitles = m_data.headingTitles();
    m_locator->showBook(m_state.headingTitles);

    DisplaySettings& s = m_state.currentSettings;
    s.noteHeight = 700;
    m_menus->noteWindow->setChecked(s.viewNote);

    checkSectionsPerPageItem();

    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The reader's own size and place from the last run, or the first run's placement.
    if (!placeAsLeft() && screen) {
        const QRect area = screen->geometry();
        move(area.topLeft());
        resize(int(std::lround(area.width() * 0.98)), int(std::lround(area.height() * 0.95)));
    }

    applyPaneLook();
    // Before the window shows: the first page composed above is never on the screen.
    openOnLastSection();
    m_data.foldInBackground(matchModeFor(m_state.currentSettings.matchExactly));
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
