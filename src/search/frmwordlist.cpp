#include "search/frmwordlist.h"

#include "match/likepattern.h"
#include "model/datacontrol.h"
#include "platform/accessiblenames.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "view/enterkey.h"
#include "view/findbar.h"
#include "view/frmmain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tessaly {

namespace {

    enum Column { WordColumn, HitsColumn, SectionsColumn, HeadingsColumn };

    QString spread(const WordEntry& entry, const QStringList& headings)
    {
        QStringList parts;
        for (const auto& [heading, hits] : entry.headings) {
            const QString label = heading >= 0 && heading < headings.size()
                ? headings.at(heading)
                : FrmWordList::tr("before the first heading");
            parts << FrmWordList::tr("%1: %L2").arg(label).arg(hits);
        }
        return parts.join(QStringLiteral(", "));
    }

} // namespace

FrmWordList::FrmWordList(
    FrmMain& main, DataControl& book, const AppState& state, std::function<void()> openMatches)
    : QDialog(&main)
    , m_main(main)
    , m_openMatches(std::move(openMatches))
    , m_mode(matchModeFor(state.currentSettings.matchExactly))
{
    setObjectName(QStringLiteral("frmWordList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Word List"));

    txtWordFilter = new QLineEdit(this);
    txtWordFilter->setObjectName(QStringLiteral("txtWordFilter"));
    txtWordFilter->setAccessibleName(tr("Words beginning with"));
    txtWordFilter->setClearButtonEnabled(true);
    cboWordOrder = new QComboBox(this);
    cboWordOrder->setObjectName(QStringLiteral("cboWordOrder"));
    nameDropDown(*cboWordOrder, tr("Order of the words"));
    cboWordOrder->addItem(tr("Most frequent first"));
    cboWordOrder->addItem(tr("Alphabetical"));
    auto* form = new QFormLayout;
    form->addRow(tr("&Words beginning with:"), txtWordFilter);
    form->addRow(tr("&Order:"), cboWordOrder);

    lblWordCount = new QLabel(this);
    lblWordCount->setObjectName(QStringLiteral("lblWordCount"));
    lstWords = new QTreeWidget(this);
    lstWords->setObjectName(QStringLiteral("lstWords"));
    lstWords->setAccessibleName(tr("Words of the book"));
    lstWords->setAccessibleDescription(tr("Enter lists every match of the word"));
    lstWords->setRootIsDecorated(false);
    lstWords->setUniformRowHeights(true);
    lstWords->setHeaderLabels({ tr("Word"), tr("Hits"), tr("Sections"), tr("Headings") });
    lstWords->header()->setStretchLastSection(true);
    lstWords->installEventFilter(this);
    txtWordFilter->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblWordCount);
    layout->addWidget(lstWords, 1);
    resize(720, 480);
    centerForm(*this);

    if (const std::shared_ptr<const BookData> read = book.book()) {
        BusyPointer busy;
        m_words = buildWordList(*read, m_mode);
    }
    connect(txtWordFilter, &QLineEdit::textChanged, this, &FrmWordList::showWords);
    connect(cboWordOrder, &QComboBox::currentIndexChanged, this, &FrmWordList::showWords);
    connect(lstWords, &QTreeWidget::itemActivated, this,
        [this](QTreeWidgetItem* item) { openMatchesFor(lstWords->indexOfTopLevelItem(item)); });
    showWords();
}

FrmWordList::~FrmWordList() = default;

void FrmWordList::showWords()
{
    const std::string filter = foldForMatch(txtWordFilter->text().trimmed(), m_mode);
    std::vector<const WordEntry*> shown;
    for (const WordEntry& entry : m_words.words) {
        if (entry.word.starts_with(filter))
            shown.push_back(&entry);
    }
    if (cboWordOrder->currentIndex() == 0) {
        std::stable_sort(shown.begin(), shown.end(),
            [](const WordEntry* a, const WordEntry* b) { return a->hits > b->hits; });
    }
    lstWords->setUpdatesEnabled(false);
    lstWords->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(shown.size()));
    for (const WordEntry* entry : shown) {
        auto* item = new QTreeWidgetItem;
        item->setText(WordColumn, QString::fromStdString(entry->word));
        item->setText(HitsColumn, QLocale().toString(entry->hits));
        item->setText(SectionsColumn, QLocale().toString(entry->sections));
        item->setText(HeadingsColumn, spread(*entry, m_words.headings));
        item->setTextAlignment(HitsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(SectionsColumn, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lstWords->addTopLevelItems(items);
    lstWords->setUpdatesEnabled(true);
    if (!items.isEmpty())
        lstWords->setCurrentItem(items.front());
    lblWordCount->setText(
        shown.size() == 1 ? tr("1 word") : tr("%Ln words", "more than one", int(shown.size())));
}

void FrmWordList::openMatchesFor(int line)
{
    const QTreeWidgetItem* item = lstWords->topLevelItem(line);
    if (item == nullptr)
        return;
    m_main.findBar().setText(item->text(WordColumn));
    m_openMatches();
}

bool FrmWordList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Enter in the filter or the list opens the word chosen; Down in the filter goes to it.
        if (isEnterKey(*key) && (watched == lstWords || watched == txtWordFilter)) {
            openMatchesFor(lstWords->indexOfTopLevelItem(lstWords->currentItem()));
            return true;
        }
        if (watched == txtWordFilter && key->key() == Qt::Key_Down) {
            lstWords->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly
