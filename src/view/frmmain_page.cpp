#include "view/frmmain.h"

#include "book/pagecomposer.h"
#include "platform/services.h"
#include "state/appstate.h"
#include "view/frmmain_flagscope.h"
#include "view/pagefind.h"

#include <QLineEdit>
#include <QRadioButton>

namespace tessaly {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString pageText(const QVariant& page)
{
    return page.isValid() ? QString::number(page.toLongLong()) : QString();
}

} // namespace

void FrmMain::showPage()
{
    if (m_state.composing)
        return;
    // Nothing to compose without a current section (no book open, or an empty row set).
    if (!m_data.isOpen() || rs().bof() || rs().eof())
        return;
    {
        BusyPointer busy;
        QString text;
        txtMain->setText(QString());
        // Set only while the walk runs, also when the recordset fails in the middle.
        const FlagScope composing(m_state.composing);

        Recordset& r = rs();
        const Bookmark first = r.bookmark();
        const QString firstPage = pageText(r.field(QStringLiteral("page")));
        const int n = m_state.currentSettings.paragraphsPerPage;
        for (int i = 1; i <= n; ++i) {
            text += r.current().body.value_or(QString()) + kCrLf + kCrLf;
            r.moveNext();
            if (r.eof()) {
                r.movePrevious();
                break;
            }
        }
        txtMain->setText(text.size() > kPageTextLimit ? truncatedPageText(text) : text);
        const QString lastPage = pageText(r.field(QStringLiteral("page")));
        r.setBookmark(first);
        setPageCaption(firstPage, lastPage);
    }

    const QString find = txtFind->text();
    if (find.size() > 1) {
        // With Whole Word chosen the find box holds the bare word, so the word rule applies here too.
        const int at = findInText(txtMain->text(), find, 0, optFind[0]->isChecked());
        if (at >= 0) {
            txtMain->setFocus();
            txtMain->setSelection(int(at), int(find.size()));
            txtMain->setFocus();
        }
    }
}

void FrmMain::setPageCaption(const QString& firstPage, const QString& lastPage)
{
    const QVariant roman = rs().field(QStringLiteral("roman"));
    setWindowTitle(pageCaption(roman.isValid() ? roman.toString() : QString(), firstPage, lastPage,
        m_state.queryActive));
}

} // namespace tessaly
