#include "notes/frmaddbookmark.h"

#include "notes/bookmarkmenu.h"
#include "notes/bookmarktable.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "view/frmmain.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace tessaly {

FrmAddBookMark::FrmAddBookMark(
    FrmMain& main, const DataControl& book, AppState& state, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAddBookMark"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixelsX(5970), twipsToPixelsY(1545));

    famAddBookMark = new QGroupBox(tr("Describe your bookmark"), this);
    famAddBookMark->setObjectName(QStringLiteral("famAddBookMark"));
    placeTwips(*famAddBookMark, 105, 105, 5790, 855);

    descriptionBox = new QLineEdit(famAddBookMark);
    descriptionBox->setObjectName(QStringLiteral("txtAddBookMark"));
    placeTwips(*descriptionBox, 210, 315, 5370, 330);

    okCancelButtons[0] = new QPushButton(tr("&Ok"), this);
    placeTwips(*okCancelButtons[0], 3255, 1050, 1275, 435);
    okCancelButtons[0]->setDefault(true);
    okCancelButtons[1] = new QPushButton(tr("&Cancel"), this);
    placeTwips(*okCancelButtons[1], 4620, 1050, 1275, 435);
    for (int i = 0; i < 2; ++i)
        okCancelButtons[i]->setObjectName(QStringLiteral("cmdAddBookMark_%1").arg(i));

    QString roman;
    QString page;
    if (book.hasCurrentRow()) {
        const SectionRecord row = book.recordset().current();
        roman = row.roman.value_or(QString()).trimmed();
        page = QString::number(row.page);
    }
    setWindowTitle(tr("Add BookMark to Section: %1, page %2").arg(roman, page));

    connect(okCancelButtons[0], &QPushButton::clicked, this, &FrmAddBookMark::onOk);
    connect(okCancelButtons[1], &QPushButton::clicked, this, &QDialog::reject);
    descriptionBox->setFocus();
    centerForm(*this);
}

void FrmAddBookMark::onOk()
{
    Dialogs& dialogs = m_services.dialogs;
    if (!m_data.hasCurrentRow())
        return;
    BookmarkTable& table = m_state.bookmarks;
    switch (addBookmark(table, descriptionBox->text(), m_data.recordset().current())) {
    case AddBookmarkResult::EmptyDescription:
        dialogs.message(tr("Please enter a description for this section's bookmark."),
            tr("Tessaly"), MessageIcon::Information, MessageButtons::Ok);
        descriptionBox->setFocus();
        return;
    case AddBookmarkResult::Full:
        dialogs.message(tr("There are no more free spaces for your bookmarks. Use the "
                           "BOOKMARK menu to delete one."),
            QString(), MessageIcon::Information, MessageButtons::Ok);
        return;
    case AddBookmarkResult::Added:
        break;
    }
    buildBookmarkMenu(m_main, table);
    accept();
}

} // namespace tessaly
