#pragma once

#include <QLineEdit>
#include <QStringList>

class QCompleter;
class QStringListModel;

namespace tessaly {

// A line of topics separated by commas. The name being typed is completed from the topics the
// reader has given before (letter case ignored); a name already on the line is not offered.
class TopicsEdit final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopicsEdit)
public:
    explicit TopicsEdit(QWidget* parent = nullptr);

    void setKnownTopics(const QStringList& topics);
    void setTopics(const QStringList& topics);
    // As parseTopics reads the line.
    QStringList topics() const;
    QCompleter* completer() const { return m_completer; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The name the caret stands in: from the comma before it to the caret.
    QString wordBeingTyped() const;
    void offerCompletions();
    void complete(const QString& name);

    QCompleter* m_completer = nullptr;
    QStringListModel* m_offered = nullptr;
    QStringList m_known;
};

} // namespace tessaly
