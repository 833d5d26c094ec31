#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace tessaly {

class BookStudy;
class TopicsEdit;
struct Services;

// What a topic is given to: a section, or a highlight (which begins in `section`).
struct TopicTarget {
    qint64 section = 0;
    QString highlightId; // empty for the section itself
    QString label; // as the dialog names it
};

// The topics of a section, or of a highlight under the caret: one line of names separated by
// commas, completed from the reader's topics; Ok stores what was added and taken out.
class FrmTopics final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmTopics)
public:
    // targets: what the caret stands in, the section first. Reads the topics when shown.
    FrmTopics(
        QWidget& parent, BookStudy& study, Services& services, std::vector<TopicTarget> targets);

    // Shows the topics the study data holds; false, after telling the reader, when there is no
    // place to keep them.
    bool load();
    const std::vector<TopicTarget>& targets() const { return m_targets; }

    QComboBox* cboTarget = nullptr;
    TopicsEdit* txtTopics = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void showTarget(int index);
    void save();
    QStringList storedTopics(int index) const;
    void tell(const QString& text);

    BookStudy& m_study;
    Services& m_services;
    std::vector<TopicTarget> m_targets;
    QStringList m_shown; // the topics the line showed for the target chosen
};

} // namespace tessaly
