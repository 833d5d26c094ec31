#include "platform/services.h"
#include "reading/pagecomposer.h"
#include "reading/pagefind.h"
#include "state/appstate.h"
#include "view/frmmain.h"

#include <QLineEdit>
#include <QRadioButton>

namespace tessaly {

void FrmMain::showPage()
{
    // Nothing to compose without a current section (no book open, or an empty row set).
    if (!m_data.hasCurrentRow())
        return;
    {
        BusyPointer busy;
        const ComposedPage page = composePage(
            m_data.recordset(), m_state.currentSettings.paragraphsPerPage, m_state.queryActive);
        txtMain->setText(page.text);
        setPageCaption(page.firstPage, page.lastPage);
    }

    const QString find = txtFind->text();
    if (find.size() > 1)
        selectOnPage(find, 0);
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
    const TextHit hit = findHit(txtMain->text(), text, from, optFind[0]->isChecked(), matchMode());
    if (!hit.found())
        return false;
    txtMain->setFocus();
    txtMain->setSelection(hit.start, hit.length);
    return true;
}

MatchMode FrmMain::matchMode() const
{
    return matchModeFor(m_state.currentSettings.matchExactly);
}

void FrmMain::setPageCaption(const QString& firstPage, const QString& lastPage)
{
    const Recordset& rs = m_data.recordset();
    const QVariant roman = rs.field(QStringLiteral("roman"));
    const QString romanText = roman.isValid() ? roman.toString() : QString();
    setWindowTitle(pageCaption(romanText, firstPage, lastPage, m_state.queryActive));
    // What a screen reader says of the panes: where the reader is, and whose note it is.
    txtMain->setAccessibleDescription(
        pagePlace(romanText, firstPage, lastPage, m_state.queryActive));
    const QVariant id = rs.field(QStringLiteral("ID"));
    txtNote->setAccessibleName(
        id.isValid() ? tr("Note on section %1").arg(id.toLongLong()) : tr("Note"));
    const QVariant page = rs.field(QStringLiteral("page"));
    const QString whose = id.isValid() && page.isValid()
        ? tr("The note on section %1, page %2")
              .arg(QString::number(id.toLongLong()), QString::number(page.toLongLong()))
        : QString();
    txtNote->setToolTip(whose);
    txtNote->setAccessibleDescription(whose);
}

} // namespace tessaly
