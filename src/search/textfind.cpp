#include "search/textfind.h"

#include "book/booksource.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "reading/findtext.h"
#include "view/enterkey.h"
#include "view/frmmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace tessaly {

TextFind::TextFind(FrmMain& main)
    : QObject(&main), m_main(main), m_findBox(main.txtFind), m_pane(main.txtMain)
{
    for (int i = 0; i < int(m_main.cmdFind.size()); ++i) {
        connect(m_main.cmdFind[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { findClick(i); });
    }
    m_main.txtFind->installEventFilter(this);
}

void TextFind::findClick(int index)
{
    // The box shows what is searched for: the trimmed text, for a whole word too.
    m_main.txtFind->setText(m_main.txtFind->text().trimmed());
    const QString text = m_main.txtFind->text();
    Dialogs& dialogs = m_main.services().dialogs;
    if (text.isEmpty()) {
        notify(dialogs, QStringLiteral("Please enter some text to first look for."));
        return;
    }

    Recordset& rs = m_main.rs();
    const Bookmark start = rs.bookmark();
    m_main.txtMain->setFocus();
    const Criterion criterion = findCriterion(text, m_main.optFind[0]->isChecked());

    try {
        switch (index) {
        case Next:
            if (findOnPage(text))
                return;
            rs.findNext(criterion);
            break;
        case Previous:
            rs.findPrevious(criterion);
            break;
        case First:
            rs.findFirst(criterion);
            break;
        case Last:
            rs.findLast(criterion);
            break;
        default:
            return;
        }
        if (rs.noMatch()) {
            if (start.isValid())
                rs.setBookmark(start);
            notify(dialogs,
                QStringLiteral("There were no more paragraphs found containing your search text."));
            return;
        }
    } catch (const BookError& e) {
        dialogs.message(e.message(), QString(), MessageIcon::None, MessageButtons::Ok);
        return;
    } catch (const std::exception& e) {
        dialogs.message(QString::fromUtf8(e.what()), QString(), MessageIcon::None,
            MessageButtons::Ok);
        return;
    }
    m_main.selectOnPage(text, 0);
}

bool TextFind::findOnPage(const QString& text)
{
    const int selStart = m_main.txtMain->selStart();
    if (selStart < 1)
        return false;
    // From the last character of the previous hit on.
    return m_main.selectOnPage(text, selStart + int(text.size()) - 1);
}

bool TextFind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_findBox && m_pane && event->type() == QEvent::KeyPress) {
        const bool enter = isEnterKey(*static_cast<QKeyEvent*>(event));
        if (enter)
            findClick(Next);
        // Any key in the box drops the highlight; after Enter the caret stays at the hit.
        m_pane->setSelLength(0);
        if (enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
