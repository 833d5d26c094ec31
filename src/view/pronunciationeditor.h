#pragma once

#include "settings/pronunciations.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace tessaly {

// Options' list of how Read Aloud says names: a row each, "written as" and "spoken as", edited
// in place; Add gives a new row to type in, Remove takes the current one out.
class PronunciationEditor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PronunciationEditor)
public:
    explicit PronunciationEditor(QWidget* parent = nullptr);

    void setList(const QList<Pronunciation>& list);
    // The rows with a written form, in their order.
    QList<Pronunciation> list() const;

    QTableWidget* table = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;

Q_SIGNALS:
    void edited();

private:
    void addRow(const Pronunciation& p);
    bool m_filling = false;
};

} // namespace tessaly
