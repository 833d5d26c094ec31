#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/pageview.h"

namespace tessaly {

void FrmMain::showPage()
{
    m_pageView->compose();
}

TextBox& FrmMain::pagePane()
{
    return m_pageView->pane();
}

void FrmMain::showNoteWindow()
{
    if (!mnuNoteWindow->isChecked())
        toggleNoteWindow();
}

MatchMode FrmMain::matchMode() const
{
    return matchModeFor(m_state.currentSettings.matchExactly);
}

void FrmMain::setPageCaption()
{
    const ComposedPage& page = m_pageView->page();
    setWindowTitle(page.caption);
    // What a screen reader says of the note pane: whose note it is.
    const SectionRecord row = m_data.recordset().current();
    txtNote->setAccessibleName(tr("Note on section %1").arg(row.id));
    const QString whose = tr("The note on section %1, page %2")
                              .arg(QString::number(row.id), QString::number(row.page));
    txtNote->setToolTip(whose);
    txtNote->setAccessibleDescription(whose);
}

} // namespace tessaly
