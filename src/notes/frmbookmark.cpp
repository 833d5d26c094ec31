#include "notes/frmbookmark.h"

#include "notes/bookmarkmenu.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "view/frmmain.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <vector>

namespace tessaly {

namespace {

    struct Entry {
        QString text, page, section, id;
    };

    bool sameSlot(const BookmarkTable& a, const BookmarkTable& b, int s)
    {
        return a.text[s] == b.text[s] && a.page[s] == b.page[s] && a.section[s] == b.section[s]
            && a.id[s] == b.id[s];
    }

    // The ID label read as a number, written back as its digits.
    QString idNumberText(const QString& label)
    {
        bool ok = false;
        const qint64 whole = label.trimmed().toLongLong(&ok);
        if (ok)
            return QString::number(whole);
        return QString::number(bookmarkIdValue(label), 'g', 17);
    }

} // namespace

FrmBookMark::FrmBookMark(FrmMain& main, AppState& state, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmBookMark"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Bookmarks"));
    setFixedSize(twipsToPixelsX(7740), twipsToPixelsY(5130));

    famBookMark = new QGroupBox(tr("Edit/Remove your bookmark"), this);
    famBookMark->setObjectName(QStringLiteral("famBookMark"));
    placeTwips(*famBookMark, 105, 105, 7575, 4425);

    const std::array<QString, 3> titles { tr("Section"), tr("Page"), tr("Description:") };
    const std::array<double, 3> titleLeft { 105, 945, 1680 };
    const std::array<double, 3> titleWidth { 750, 750, 1170 };
    for (int i = 0; i < 3; ++i) {
        columnTitles[i] = new QLabel(titles[i], famBookMark);
        columnTitles[i]->setObjectName(QStringLiteral("lblTitleSection_%1").arg(i));
        placeTwips(*columnTitles[i], titleLeft[i], 315, titleWidth[i], 225);
    }

    QFont sectionFont = font();
    sectionFont.setBold(true);
    sectionFont.setPointSizeF(8.25);
    for (int r = 0; r < kBookmarksUsed; ++r) {
        const double labelTop = 570 + 420.0 * r;
        const double boxTop = 525 + 420.0 * r;

        sectionLabels[r] = new QLabel(famBookMark);
        sectionLabels[r]->setObjectName(QStringLiteral("lblSection_%1").arg(r));
        sectionLabels[r]->setFont(sectionFont);
        QPalette red = sectionLabels[r]->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        sectionLabels[r]->setPalette(red);
        placeTwips(*sectionLabels[r], 105, labelTop, 750, 225);

        Label1[r] = new QLabel(famBookMark);
        Label1[r]->setObjectName(QStringLiteral("Label1_%1").arg(r));
        placeTwips(*Label1[r], 945, labelTop, 675, 225);

        descriptionBoxes[r] = new QLineEdit(famBookMark);
        descriptionBoxes[r]->setObjectName(QStringLiteral("txtBookmark_%1").arg(r));
        placeTwips(*descriptionBoxes[r], 1680, boxTop, 4900, 330);

        clearButtons[r] = new QPushButton(tr("Clear"), famBookMark);
        clearButtons[r]->setObjectName(QStringLiteral("cmdClear_%1").arg(r));
        placeTwips(*clearButtons[r], 6720, boxTop, 750, 330);
        connect(clearButtons[r], &QPushButton::clicked, this, [this, r] { onClear(r); });

        idLabels[r] = new QLabel(famBookMark);
        idLabels[r]->setObjectName(QStringLiteral("txtID_%1").arg(r));
        idLabels[r]->hide();
    }

    cancelOkButtons[1] = new QPushButton(tr("&Ok"), this);
    placeTwips(*cancelOkButtons[1], 5460, 4620, 1065, 435);
    // Enter presses the button that has the focus, and "&Ok" from anywhere else.
    cancelOkButtons[1]->setDefault(true);
    cancelOkButtons[0] = new QPushButton(tr("&Cancel"), this);
    placeTwips(*cancelOkButtons[0], 6615, 4620, 1065, 435);
    for (int i = 0; i < 2; ++i)
        cancelOkButtons[i]->setObjectName(QStringLiteral("cmdBookmark_%1").arg(i));
    connect(cancelOkButtons[1], &QPushButton::clicked, this, &FrmBookMark::onOk);
    connect(cancelOkButtons[0], &QPushButton::clicked, this, &QDialog::reject);

    centerForm(*this);
}

void FrmBookMark::setRowVisible(int row, bool visible)
{
    descriptionBoxes[row]->setVisible(visible);
    sectionLabels[row]->setVisible(visible);
    Label1[row]->setVisible(visible);
    clearButtons[row]->setVisible(visible);
}

void FrmBookMark::fillBookmarkRows()
{
    const BookmarkTable& table = m_state.bookmarks;
    m_atOpen = table;
    bool anyShown = false;
    for (int r = 0; r < kBookmarksUsed; ++r) {
        setRowVisible(r, true);
        if (bookmarkEditable(table, r)) {
            descriptionBoxes[r]->setText(table.text[r]);
            sectionLabels[r]->setText(table.section[r]);
            Label1[r]->setText(table.page[r]);
            idLabels[r]->setText(table.id[r]);
            anyShown = true;
        } else {
            setRowVisible(r, false);
        }
    }
    if (!anyShown) {
        m_services.dialogs.message(
            tr(" There are no Bookmarks to edit/remove. Please add at least one."), QString(),
            MessageIcon::Information, MessageButtons::Ok);
    }
}

void FrmBookMark::onClear(int row)
{
    descriptionBoxes[row]->clear();
    descriptionBoxes[row]->hide();
    clearButtons[row]->hide();
    sectionLabels[row]->clear();
    Label1[row]->clear();
    idLabels[row]->clear();
}

void FrmBookMark::onOk()
{
    BookmarkTable& table = m_state.bookmarks;

    std::vector<Entry> kept;
    for (int r = 0; r < kBookmarksUsed; ++r) {
        if (!descriptionBoxes[r]->text().isEmpty()) {
            kept.push_back({ descriptionBoxes[r]->text(), Label1[r]->text(),
                sectionLabels[r]->text(), idNumberText(idLabels[r]->text()) });
        }
    }
    // Bookmarks added through the add dialog while this one was open are not in the rows; keep
    // them behind the kept rows instead of overwriting them.
    for (int s = 0; s < kBookmarksUsed; ++s) {
        if (!table.text[s].isEmpty() && !sameSlot(table, m_atOpen, s))
            kept.push_back({ table.text[s], table.page[s], table.section[s], table.id[s] });
    }

    for (int s = 0; s < kBookmarksUsed; ++s)
        clearBookmarkSlot(table, s);
    for (int k = 0; k < static_cast<int>(kept.size()) && k < kBookmarksUsed; ++k) {
        table.text[k] = kept[k].text;
        table.page[k] = kept[k].page;
        table.section[k] = kept[k].section;
        table.id[k] = kept[k].id;
    }
    buildBookmarkMenu(m_main, table);
    accept();
}

} // namespace tessaly
