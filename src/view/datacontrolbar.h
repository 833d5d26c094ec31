#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QToolButton;

namespace tessaly {

class DataControl;

enum class RecordMove { First, Previous, Next, Last };

// What a record button does: it stops on the first and the last row instead of leaving the
// recordset, and changes nothing when its row is already the current one.
void moveRecord(DataControl& control, RecordMove how);

// The data control as the reader sees it: first, previous, the caption, next, last.
// objectName "datMain"; the buttons are "cmdFirst", "cmdPrevious", "cmdNext", "cmdLast". The
// window that holds it makes the moves it asks for (with moveRecord).
class DataControlBar final : public QWidget {
    Q_OBJECT
public:
    explicit DataControlBar(const QString& caption, QWidget* parent = nullptr);

    // While a query is in force the caption says so and how many sections it holds; at 0 the
    // bar's own caption comes back.
    void showQuery(qint64 sections);

protected:
    void changeEvent(QEvent* event) override;

Q_SIGNALS:
    void moveRequested(RecordMove how);

private:
    void paintGlyphs();

    std::array<QToolButton*, 4> m_buttons {};
    QLabel* m_caption = nullptr;
    QString m_ownCaption;
};

} // namespace tessaly
