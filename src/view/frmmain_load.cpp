#include "book/booksource.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"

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
    cmbGoto->clear();
    cmbGoto->addItems(m_state.headingTitles.mid(0, kHeadingTitleCount));
    // Only the reader's pick moves the book (activated), not this selection.
    cmbGoto->setCurrentIndex(0);

    DisplaySettings& s = m_state.currentSettings;
    s.noteHeight = 700;
    mnuNoteWindow->setChecked(s.viewNote);

    {
        // Setting the range is not a move of the reader's.
        const QSignalBlocker quiet(hsbMain);
        hsbMain->setRange(1, int(std::max<qint64>(1, highestPage())));
        m_scrollValue = hsbMain->value();
    }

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

qint64 FrmMain::lastPageNumber() const
{
    return hsbMain->maximum();
}

qint64 FrmMain::highestPage() const
{
    if (!m_data.isOpen())
        return 1;
    const Recordset& r = m_data.recordset();
    qint64 highest = 1;
    for (qint64 at = 0; at < r.recordCount(); ++at)
        highest = std::max(highest, r.pageAt(at));
    return highest;
}

} // namespace tessaly
