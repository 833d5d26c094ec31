#include "state/appstate.h"
#include "view/frmmain.h"
#include "view/pageview.h"

#include <QLineEdit>
#include <QRadioButton>

namespace tessaly {

void FrmMain::showPage()
{
    m_pageView->compose();
}

TextBox& FrmMain::pagePane()
{
    return m_pageView->pane();
}

QString FrmMain::findText() const
{
    return txtFind->text();
}

void FrmMain::setFindText(const QString& text)
{
    txtFind->setText(text);
}

bool FrmMain::wholeWordChosen() const
{
    return optFind[0]->isChecked();
}

void FrmMain::showNoteWindow()
{
    if (!mnuNoteWindow->isChecked())
        toggleNoteWindow();
}

bool FrmMain::selectOnPage(const QString& text, int from)
{
    // With Whole Word chosen the find box holds the bare word, so the word rule applies here too.
    return m_pageView->selectOnPage(text, from, optFind[0]->isChecked(), matchMode());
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

    const QString find = txtFind->text();
    if (find.size() > 1)
        selectOnPage(find, 0);
}

} // namespace tessaly
