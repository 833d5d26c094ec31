#include "notes/topiccommands.h"

#include "model/bookstudy.h"
#include "notes/frmstudylist.h"
#include "notes/studyaccess.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "view/frmmain.h"
#include "view/pageview.h"
#include "view/readingmenus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace tessaly {

namespace {

    QString elided(const QString& text, int characters)
    {
        const QString flat = text.simplified();
        return flat.size() <= characters ? flat : flat.left(characters - 1) + QChar(0x2026);
    }

} // namespace

TopicCommands::TopicCommands(FrmMain& main, DataControl& data, AppState& state, Services& services)
    : QObject(&main)
    , m_main(main)
    , m_data(data)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("topicCommands"));
    m_study = &main.study();
    m_notePane = &main.notePane();
    m_pagePane = &main.pageView().pane();
    main.notePane().installEventFilter(this);
    m_noteTopics = new QAction(tr("&Topics..."), this);
    m_noteTopics->setObjectName(QStringLiteral("mnuNoteTopics"));
    connect(m_noteTopics, &QAction::triggered, this, [this] { openTopics(true); });
    // A menu opened over the panes leaves the focus where it was: the pane last in it tells
    // what Edit > Topics... is for. The panes are compared, never reached: the focus moves while
    // the window is taken down too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == m_notePane)
            m_inNotePane = true;
        else if (now == m_pagePane)
            m_inNotePane = false;
    });
}

std::vector<TopicTarget> TopicCommands::topicTargets() const
{
    return topicTargets(m_inNotePane);
}

std::vector<TopicTarget> TopicCommands::topicTargets(bool ofNotePane) const
{
    std::vector<TopicTarget> targets;
    if (!m_data.hasCurrentRow())
        return targets;
    qint64 section = m_data.recordset().current().id;
    std::optional<int> caret;
    // The note pane is the current section's; on the page the caret tells the section.
    if (!ofNotePane) {
        const TextBox& page = m_main.pageView().pane();
        if (const std::optional<SectionSpan> at = m_main.pageView().spanAt(page.selStart())) {
            section = at->section;
            caret = at->start;
        }
    }
    const std::optional<SectionRecord> row = m_data.sectionById(section);
    if (!row)
        return targets;
    if (caret) {
        if (const Highlight* h = m_study->highlightAt(section, *caret)) {
            const QString quote = h->spans.empty() ? QString() : h->spans.front().quote;
            targets.push_back(
                { section, h->id, tr("Highlight \u201c%1\u201d").arg(elided(quote, 40)) });
        }
    }
    targets.push_back({ section, QString(),
        tr("Section %1 (page %2)").arg(QString::number(section), QString::number(row->page)) });
    return targets;
}

void TopicCommands::showTopics()
{
    openTopics(m_inNotePane);
}

void TopicCommands::openTopics(bool ofNotePane)
{
    // One dialog at a time, for what it was opened for; asking anew asks for the place now.
    if (m_topics.isOpen())
        m_topics.window()->close();
    // Another copy may have given topics or made highlights meanwhile.
    if (const QString refused = m_study->reload(); !refused.isEmpty()) {
        m_services.dialogs.message(
            refused, tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    std::vector<TopicTarget> targets = topicTargets(ofNotePane);
    if (targets.empty())
        return;
    m_topics.open([this, &targets]() -> FrmTopics* {
        auto* window = new FrmTopics(m_main, *m_study, m_services, std::move(targets));
        if (!window->load()) {
            delete window;
            return nullptr;
        }
        window->show();
        return window;
    });
}

void TopicCommands::showStudyList()
{
    m_studyList.open([this] {
        auto* window = new FrmStudyList(m_main, m_data, *m_study, m_state, m_services);
        window->show();
        return window;
    });
}

bool TopicCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The note pane's own menu, with the topics of its section after the editing items.
    if (event->type() == QEvent::ContextMenu && watched == m_notePane) {
        auto* context = static_cast<QContextMenuEvent*>(event);
        std::unique_ptr<QMenu> menu(m_main.notePane().createStandardContextMenu());
        menu->setObjectName(QStringLiteral("mnuNoteContext"));
        menu->addSeparator();
        menu->addAction(m_noteTopics);
        menu->exec(context->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
