#include "search/textfind.h"

#include "book/booksource.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "reading/findtext.h"
#include "view/frmmain.h"

#include <QCoreApplication>
#include <exception>

namespace tessaly {

TextFind::TextFind(FrmMain& main, DataControl& data, Services& services)
    : m_main(main)
    , m_data(data)
    , m_services(services)
{
}

void TextFind::findClick(FindButton button)
{
    // The box shows what is searched for: the trimmed text, for a whole word too.
    m_main.setFindText(m_main.findText().trimmed());
    const QString text = m_main.findText();
    Dialogs& dialogs = m_services.dialogs;
    if (text.isEmpty()) {
        notify(dialogs,
            QCoreApplication::translate(
                "tessaly::TextFind", "Please enter some text to first look for."));
        return;
    }
    if (!m_data.isOpen())
        return;

    Recordset& rs = m_data.recordset();
    m_main.pagePane().setFocus();
    const Criterion criterion = findCriterion(text, m_main.wholeWordChosen(), m_main.matchMode());

    bool found = false;
    try {
        switch (button) {
        case FindButton::Next:
            if (findOnPage(text))
                return;
            found = rs.findNext(criterion);
            break;
        case FindButton::Previous:
            found = rs.findPrevious(criterion);
            break;
        case FindButton::First:
            found = rs.findFirst(criterion);
            break;
        case FindButton::Last:
            found = rs.findLast(criterion);
            break;
        }
    } catch (const BookError& e) {
        dialogs.message(e.message(), QString(), MessageIcon::None, MessageButtons::Ok);
        return;
    } catch (const std::exception& e) {
        dialogs.message(
            QString::fromUtf8(e.what()), QString(), MessageIcon::None, MessageButtons::Ok);
        return;
    }
    if (!found) {
        // The reader stays where the search started.
        m_main.notifyFindFailed();
        notify(dialogs,
            QCoreApplication::translate("tessaly::TextFind",
                "There were no more paragraphs found containing your search text."));
        return;
    }
    // The page shown for the hit has selected the find text already, unless it is one character.
    if (text.size() < 2)
        m_main.selectOnPage(text, 0);
}

bool TextFind::findOnPage(const QString& text)
{
    const int selStart = m_main.pagePane().selStart();
    if (selStart < 1)
        return false;
    // From the last character of the previous hit on; a folded hit may be longer than the text.
    const int length
        = m_main.matchMode() == MatchMode::Exact ? int(text.size()) : m_main.pagePane().selLength();
    return m_main.selectOnPage(text, selStart + length - 1);
}

} // namespace tessaly
