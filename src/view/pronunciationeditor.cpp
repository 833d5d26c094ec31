#include "view/pronunciationeditor.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace tessaly {

PronunciationEditor::PronunciationEditor(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pronunciations"));
    table = new QTableWidget(0, 2, this);
    table->setObjectName(QStringLiteral("lstPronunciations"));
    table->setAccessibleName(tr("How read aloud says names"));
    table->setHorizontalHeaderLabels({ tr("written as"), tr("spoken as") });
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setTabKeyNavigation(false);
    table->setMinimumHeight(table->fontMetrics().height() * 6);
    addButton = new QPushButton(tr("Add a &spelling"), this);
    addButton->setObjectName(QStringLiteral("cmdAddPronunciation"));
    addButton->setAutoDefault(false);
    removeButton = new QPushButton(tr("Remove &this one"), this);
    removeButton->setObjectName(QStringLiteral("cmdRemovePronunciation"));
    removeButton->setAutoDefault(false);
    removeButton->setAccessibleName(tr("Remove the spelling chosen"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(table, 0, 0, 1, 3);
    grid->addWidget(addButton, 1, 0);
    grid->addWidget(removeButton, 1, 1);
    grid->setColumnStretch(2, 1);

    connect(addButton, &QPushButton::clicked, this, [this] {
        addRow({});
        const int row = table->rowCount() - 1;
        table->setCurrentCell(row, 0);
        table->setFocus();
        table->editItem(table->item(row, 0));
    });
    connect(removeButton, &QPushButton::clicked, this, [this] {
        if (const int row = table->currentRow(); row >= 0) {
            table->removeRow(row);
            Q_EMIT edited();
        }
    });
    connect(table, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling)
            Q_EMIT edited();
    });
}

void PronunciationEditor::addRow(const Pronunciation& p)
{
    m_filling = true;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(p.written));
    table->setItem(row, 1, new QTableWidgetItem(p.spoken));
    m_filling = false;
}

void PronunciationEditor::setList(const QList<Pronunciation>& list)
{
    table->setRowCount(0);
    for (const Pronunciation& p : list)
        addRow(p);
}

QList<Pronunciation> PronunciationEditor::list() const
{
    QList<Pronunciation> out;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* written = table->item(row, 0);
        const QTableWidgetItem* spoken = table->item(row, 1);
        if (written && !written->text().trimmed().isEmpty())
            out.append({ written->text().trimmed(), spoken ? spoken->text() : QString() });
    }
    return out;
}

} // namespace tessaly
