#include "notes/highlightcommands.h"

#include "model/bookstudy.h"
#include "model/datacontrol.h"
#include "notes/frmhighlight.h"
#include "notes/frmhighlightcolours.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "reading/pagespans.h"
#include "settings/appstate.h"
#include "settings/highlightcolours.h"
#include "view/frmmain.h"
#include "view/pageview.h"
#include "view/readingmenus.h"
#include "view/textbox.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

namespace tessaly {

namespace {

    QString tr(const char* text)
    {
        return QCoreApplication::translate("tessaly::HighlightCommands", text);
    }

    bool isBlank(QChar c)
    {
        return c.isSpace();
    }

} // namespace

bool settleStudyWrite(Dialogs& dialogs, const StudyWrite& write)
{
    switch (write.outcome) {
    case StudyWrite::Outcome::Written:
        return true;
    case StudyWrite::Outcome::Changed:
        notify(dialogs,
            tr("Another copy of Tessaly changed this highlight meanwhile. Nothing was "
               "overwritten: it is shown as that copy left it."));
        return true;
    case StudyWrite::Outcome::Gone:
        notify(dialogs, tr("Another copy of Tessaly removed this highlight meanwhile."));
        return true;
    case StudyWrite::Outcome::Failed:
        break;
    }
    dialogs.message(write.reason, QString(), MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

HighlightCommands::HighlightCommands(FrmMain& main, AppState& state, Services& services)
    : QObject(&main)
    , m_main(main)
    , m_data(main.data())
    , m_study(main.study())
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("highlightCommands"));
    const ReadingMenus& menus = main.menus();
    connect(menus.highlight, &QAction::triggered, this, [this] { highlight(); });
    for (int colour = 0; colour < int(menus.highlightIn.size()); ++colour)
        connect(menus.highlightIn[std::size_t(colour)], &QAction::triggered, this,
            [this, colour] { highlight(colour); });
    connect(menus.editHighlight, &QAction::triggered, this, &HighlightCommands::editHighlight);
    connect(menus.removeHighlight, &QAction::triggered, this, &HighlightCommands::removeHighlight);
    connect(menus.highlightColours, &QAction::triggered, this, &HighlightCommands::showColours);

    TextBox& pane = main.pageView().pane();
    pane.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&pane, &TextBox::customContextMenuRequested, this, &HighlightCommands::showContextMenu);
    connect(&pane, &TextBox::cursorPositionChanged, this, &HighlightCommands::updateItems);
    connect(&m_study, &BookStudy::changed, this, &HighlightCommands::updateItems);
    showColourNames();
    updateItems();
    // Highlights that could not be read are not shown: the reader hears why once the window is
    // up, and nothing of them is written over.
    if (!m_study.failure().isEmpty())
        QTimer::singleShot(0, this, [this] {
            m_services.dialogs.message(
                m_study.failure(), QString(), MessageIcon::Exclamation, MessageButtons::Ok);
        });
}

void HighlightCommands::updateItems()
{
    const ReadingMenus& menus = m_main.menus();
    const bool inOne = m_main.pageView().highlightAtCaret() != nullptr;
    menus.editHighlight->setEnabled(inOne);
    menus.removeHighlight->setEnabled(inOne);
}

void HighlightCommands::showColourNames()
{
    QStringList captions;
    for (int colour = 0; colour < kHighlightColours; ++colour)
        captions << highlightCaption(m_state.currentSettings, colour);
    m_main.menus().setHighlightColours(captions);
}

void HighlightCommands::highlight(std::optional<int> colour)
{
    PageView& view = m_main.pageView();
    TextBox& pane = view.pane();
    Dialogs& dialogs = m_services.dialogs;
    if (pane.selLength() == 0) {
        const Highlight* at = view.highlightAtCaret();
        if (!at) {
            notify(dialogs,
                tr("Select the text to highlight first (with the mouse, or Shift and the arrow "
                   "keys), then choose Highlight."));
            return;
        }
        if (!colour) {
            editHighlight();
            return;
        }
        Highlight recoloured = *at;
        recoloured.colour = *colour;
        if (settleStudyWrite(dialogs, m_study.change(recoloured)))
            m_state.currentSettings.highlightColour = int16_t(*colour);
        return;
    }

    Highlight made;
    made.colour = boundedHighlightColour(colour.value_or(m_state.currentSettings.highlightColour));
    for (const SectionSpan& span : sectionSpansIn(view.page(), pane.selStart(), pane.selLength())) {
        const std::optional<SectionRecord> section = m_data.sectionById(span.section);
        const QString body = section ? section->body.value_or(QString()) : QString();
        // Blanks at either end of the selection are no part of what was meant.
        int start = span.start;
        int end = std::min<int>(span.start + span.length, int(body.size()));
        while (start < end && isBlank(body.at(start)))
            ++start;
        while (end > start && isBlank(body.at(end - 1)))
            --end;
        if (start < end)
            made.spans.push_back(
                { span.section, start, end - start, body.mid(start, end - start) });
    }
    if (made.spans.empty()) {
        notify(dialogs, tr("The selection holds no text of the book to highlight."));
        return;
    }
    const HighlightSpan& last = made.spans.back();
    const std::optional<TextHit> end
        = pageRange(view.page(), { last.section, last.start, last.length });
    if (!settleStudyWrite(dialogs, m_study.add(made)))
        return;
    m_state.currentSettings.highlightColour = int16_t(made.colour);
    // The caret at the new highlight's end, in it, where it can be changed, and no selection
    // hides it.
    if (end)
        pane.setSelection(end->start + end->length, 0);
}

void HighlightCommands::editHighlight()
{
    const Highlight* at = m_main.pageView().highlightAtCaret();
    if (!at)
        return;
    const Highlight shown = *at;
    m_editor.replace([this, &shown] {
        auto* window = new FrmHighlight(m_main, m_study, m_state, m_services, shown);
        window->show();
        return window;
    });
}

void HighlightCommands::removeHighlight()
{
    const Highlight* at = m_main.pageView().highlightAtCaret();
    if (!at)
        return;
    const Highlight gone = *at;
    if (!gone.comment.trimmed().isEmpty() || !gone.topics.isEmpty()) {
        const MessageAnswer answer = m_services.dialogs.message(
            tr("Remove this highlight? Its comment and topics go with it."), QString(),
            MessageIcon::Question, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return;
    }
    if (settleStudyWrite(m_services.dialogs, m_study.remove(gone.id, gone.revision))
        && m_editor.window() && m_editor.window()->highlightId() == gone.id)
        m_editor.window()->close(); // it showed the highlight now gone
}

void HighlightCommands::showColours()
{
    m_colours.open([this] {
        auto* window = new FrmHighlightColours(m_main, m_state);
        connect(window, &FrmHighlightColours::accepted, this, [this] {
            showColourNames();
            // The page's marks and what a screen reader hears follow the names and options.
            m_main.pageView().compose();
        });
        window->show();
        return window;
    });
}

void HighlightCommands::showContextMenu(const QPoint& position)
{
    TextBox& pane = m_main.pageView().pane();
    // A right click on a highlight is a caret there, unless it keeps a selection.
    if (!pane.textCursor().hasSelection())
        pane.setTextCursor(pane.cursorForPosition(position));
    QMenu* menu = pane.createStandardContextMenu(position);
    menu->setObjectName(QStringLiteral("mnuPageContext"));
    const ReadingMenus& menus = m_main.menus();
    menu->addSeparator();
    menu->addAction(menus.highlight);
    QMenu* colours = menu->addMenu(tr("Highlight &in Colour"));
    colours->setObjectName(QStringLiteral("mnuPageHighlightIn"));
    for (QAction* colour : menus.highlightIn)
        colours->addAction(colour);
    menu->addAction(menus.editHighlight);
    menu->addAction(menus.removeHighlight);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(pane.viewport()->mapToGlobal(position));
}

} // namespace tessaly
