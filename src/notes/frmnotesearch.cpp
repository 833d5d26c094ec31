#include "notes/frmnotesearch.h"

#include "match/criterion.h"
#include "platform/designfont.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "reading/pagefind.h"
#include "reading/wordformmatches.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <exception>

namespace tessaly {

FrmNoteSearch::FrmNoteSearch(
    FrmMain& main, DataControl& book, const AppState& state, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmNoteSearch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Search Notes"));
    setFixedSize(twipsToPixelsX(4530), twipsToPixelsY(990));
    // "Find &Previous" and "Find what:" only fit their twips in the design's small type.
    useDesignFont(*this);

    lblNoteSearch = new QLabel(tr("Find what:"), this);
    lblNoteSearch->setObjectName(QStringLiteral("lblNoteSearch"));
    placeTwips(*lblNoteSearch, 105, 630, 840, 255);

    txtNoteSearch = new QLineEdit(this);
    txtNoteSearch->setObjectName(QStringLiteral("txtNoteSearch"));
    placeTwips(*txtNoteSearch, 945, 600, 2325, 285);
    lblNoteSearch->setBuddy(txtNoteSearch);

    struct Button {
        int index;
        QString caption;
        double left, top, width;
    };
    const std::array<Button, 4> buttons { {
        { 0, tr("Find &First"), 1050, 105, 1080 },
        { 2, tr("Find &Next"), 2205, 105, 1080 },
        { 3, tr("Find &Previous"), 3360, 105, 1110 },
        { 1, tr("&Close"), 3360, 525, 1110 },
    } };
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QStringLiteral("cmdNoteSearch_%1").arg(b.index));
        placeTwips(*button, b.left, b.top, b.width, 375);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { onCommand(index); });
        cmdNoteSearch[index] = button;
    }
    // Enter presses the button that has the focus, and Find First from anywhere else.
    cmdNoteSearch[0]->setDefault(true);
    setTabOrder(txtNoteSearch, cmdNoteSearch[0]);
    txtNoteSearch->setFocus();
    placeTopRight();
}

void FrmNoteSearch::placeTopRight()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect area = s->geometry();
    const int frameWidth = std::max(frameGeometry().width(), width());
    move(area.x() + area.width() - frameWidth, area.y());
}

void FrmNoteSearch::onCommand(int index)
{
    if (index == 1) {
        close();
        return;
    }
    const QString text = txtNoteSearch->text();
    if (text.isEmpty()) {
        m_services.dialogs.message(tr("Please enter text to search for."), tr("Tessaly"),
            MessageIcon::Information, MessageButtons::Ok);
        txtNoteSearch->setFocus();
        return;
    }
    try {
        search(index);
    } catch (const std::exception&) {
        // Only a failing book store gets here; the window goes rather than stay half done.
        close();
    }
}

void FrmNoteSearch::search(int index)
{
    const QString text = txtNoteSearch->text();
    if (!m_data.isOpen())
        return;
    Recordset& rs = m_data.recordset();
    const MatchMode mode = matchModeFor(m_state.currentSettings.matchExactly);
    const bool forms = m_state.wordForms;
    const Criterion criterion = forms
        ? Criterion::wordForms(Field::Note, text, false, mode)
        : Criterion::like(Field::Note, QStringLiteral("*") + text + QStringLiteral("*"), mode);
    bool found = false;
    {
        BusyPointer busy;
        const FindFrom from = index == 0 ? FindFrom::First
            : index == 2                 ? FindFrom::Next
                                         : FindFrom::Previous;
        // The search sees a note being typed: seek writes it first, as every Find does.
        const std::optional<qint64> row = rs.seek(from, criterion);
        found = row && m_data.goToSection(rs.idAt(*row));
    }

    if (found) {
        TextBox& pane = m_main.notePane();
        // The reader goes on in the note just found, in the main window.
        m_main.activateWindow();
        pane.setFocus(Qt::OtherFocusReason);
        // Exact, the find ignores letter case and the highlight does not. A pattern the
        // highlight cannot place falls back to the start.
        TextHit hit;
        if (forms) {
            hit = findWordFormHit(pane.text(), text, 0, false, mode);
        } else if (mode == MatchMode::Folded) {
            hit = findHit(pane.text(), text, 0, false, mode);
        } else {
            const int at = int(pane.text().indexOf(text, 0, Qt::CaseSensitive));
            if (at >= 0)
                hit = TextHit { at, int(text.size()) };
        }
        if (!hit.found())
            hit = TextHit { 0, int(text.size()) };
        pane.setSelection(hit.start, hit.length);
        return;
    }
    // One failure, one notice: the note search's own.
    m_main.pageView().compose();
    m_services.dialogs.message(tr("No more notes contain the text: \n\n%1").arg(text),
        tr("Tessaly"), MessageIcon::Information, MessageButtons::Ok);
}

} // namespace tessaly
