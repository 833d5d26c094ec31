#pragma once

#include "notes/frmtopics.h"
#include "view/windowfront.h"

#include <QObject>

class QAction;
#include <vector>

namespace tessaly {

class BookStudy;
class DataControl;
class FrmMain;
class FrmStudyList;
struct AppState;
struct Services;

// Edit > Topics..., the note pane's context menu item for it, and View > Highlights and
// Topics... of one main window. The application connects the window's requests to these.
class TopicCommands final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopicCommands)
public:
    TopicCommands(FrmMain& main, DataControl& data, AppState& state, Services& services);

    // The dialog for what the caret stands in: in the note pane its section; on the page the
    // highlight under the caret, if any, and the section there.
    void showTopics();
    void showStudyList();
    BookStudy& study() { return *m_study; }

    // What the topics dialog would be opened for now: as above, or the note pane's section.
    std::vector<TopicTarget> topicTargets() const;
    std::vector<TopicTarget> topicTargets(bool ofNotePane) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openTopics(bool ofNotePane);

    FrmMain& m_main;
    DataControl& m_data;
    AppState& m_state;
    Services& m_services;
    BookStudy* m_study = nullptr; // the window's, which the page draws from
    QAction* m_noteTopics = nullptr; // in the note pane's context menu
    bool m_inNotePane = false;
    const QObject* m_notePane = nullptr;
    const QObject* m_pagePane = nullptr;
    OneWindow<FrmTopics> m_topics;
    OneWindow<FrmStudyList> m_studyList;
};

} // namespace tessaly
