#include "model/bookstudy.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/pagelocator.h"
#include "view/pageview.h"
#include "view/placehistory.h"
#include "view/readinglook.h"
#include "view/readingmenus.h"
#include "view/windowplace.h"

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
    // Highlights that cannot be read are not shown; the reader is told when asking for them.
    if (const QString refused = m_study->reload(); !refused.isEmpty())
        qWarning("Tessaly: %s", qUtf8Printable(refused));

    if (m_state.headingTitles.isEmpty())
        m_state.headingTitles = m_data.headingTitles();
    m_locator->showBook(m_state.headingTitles);

    DisplaySettings& s = m_state.currentSettings;
    s.noteHeight = 700;
    m_menus->noteWindow->setChecked(s.viewNote);
    m_look->checkSectionsPerPage();

    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The reader's own size and place from the last run, or the first run's placement.
    if (!restoreWindowPlace(*this, s) && screen) {
        const QRect area = screen->geometry();
        move(area.topLeft());
        resize(int(std::lround(area.width() * 0.98)), int(std::lround(area.height() * 0.95)));
    }

    m_look->applyToPanes();
    // Before the window shows: the first page composed above is never on the screen.
    if (s.openWhereLeftOff && s.lastPlace.sectionId) {
        // A section no longer in the book leaves the first page, without a word.
        m_history->walk([this, id = *s.lastPlace.sectionId] { m_data.goToSection(id); });
    }
    m_data.foldInBackground(matchModeFor(s.matchExactly));
}

void FrmMain::applyDisplaySettings()
{
    m_look->checkSectionsPerPage();
    m_look->applyToPanes();
    // The note pane grows to a line of a larger type.
    layoutMain();
    m_pageView->compose();
}

void FrmMain::rememberPlace()
{
    LastPlace& last = m_state.currentSettings.lastPlace;
    if (m_data.hasCurrentRow())
        last.sectionId = m_data.recordset().current().id;
    keepWindowPlace(*this, last);
}

} // namespace tessaly
