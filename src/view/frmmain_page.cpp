#include "view/frmmain.h"

#include "platform/services.h"
#include "reading/pagecomposer.h"
#include "reading/pagefind.h"
#include "state/appstate.h"
#include "view/frmmain_flagscope.h"

#include <QLineEdit>
#include <QRadioButton>

namespace tessaly {

void FrmMain::showPage()
{
    if (m_state.composing)
        return;
    // Nothing to compose without a current section (no book open, or an empty row set).
    if (!hasCurrentRow())
        return;
    {
        BusyPointer busy;
        txtMain->setText(QString());
        // Set only while the walk runs, also when the recordset fails in the middle.
        const FlagScope composing(m_state.composing);

        const ComposedPage page
            = composePage(rs(), m_state.currentSettings.paragraphsPerPage, m_state.queryActive);
        txtMain->setText(page.text);
        setPageCaption(page.firstPage, page.lastPage);
    }

    const QString find = txtFind->text();
    if (find.size() > 1)
        selectOnPage(find, 0);
}

bool FrmMain::selectOnPage(const QString& text, int from)
{
    // With Whole Word chosen the find box holds the bare word, so the word rule applies here too.
    const int at = findInText(txtMain->text(), text, from, optFind[0]->isChecked());
    if (at < 0)
        return false;
    txtMain->setFocus();
    txtMain->setSelection(at, int(text.size()));
    return true;
}

void FrmMain::setPageCaption(const QString& firstPage, const QString& lastPage)
{
    const QVariant roman = rs().field(QStringLiteral("roman"));
    const QString caption = pageCaption(roman.isValid() ? roman.toString() : QString(), firstPage,
        lastPage, m_state.queryActive);
    setWindowTitle(caption);
    // What a screen reader says of the panes: where the reader is, and whose note it is.
    const QString prefix = QStringLiteral("Tessaly - ");
    txtMain->setAccessibleDescription(caption.startsWith(prefix) ? caption.mid(prefix.size()) : caption);
    const QVariant id = rs().field(QStringLiteral("ID"));
    txtNote->setAccessibleName(id.isValid() ? QStringLiteral("Note on section %1").arg(id.toLongLong())
                                            : QStringLiteral("Note"));
}

} // namespace tessaly
