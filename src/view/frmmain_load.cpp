#include "book/booksource.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/pagelocator.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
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
    mnuNoteWindow->setChecked(s.viewNote);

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

} // namespace tessaly
