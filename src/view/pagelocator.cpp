#include "view/pagelocator.h"

#include "formats/booksource.h"
#include "model/datacontrol.h"
#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "reading/pagesearch.h"
#include "settings/appstate.h"
#include "view/pageview.h"
#include "view/placehistory.h"

#include <QComboBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <exception>

namespace tessaly {

namespace {

    // A scroll bar ignores the keyboard; these keys move this one as they move a slider.
    QAbstractSlider::SliderAction scrollBarKeyAction(int key)
    {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return QAbstractSlider::SliderNoAction;
        }
    }

} // namespace

PageLocator::PageLocator(DataControl& data, const AppState& state, Services& services,
    PageView& page, PlaceHistory& history, QGroupBox& moveFrame, QGroupBox& goToFrame,
    QWidget& client)
    : QObject(&client)
    , m_data(data)
    , m_state(state)
    , m_services(services)
    , m_page(page)
    , m_history(history)
    , m_moveFrame(moveFrame)
{
    setObjectName(QStringLiteral("pageLocator"));
    m_scrollBar = new QScrollBar(Qt::Horizontal, &moveFrame);
    m_scrollBar->setObjectName(QStringLiteral("hsbMain"));
    m_scrollBar->setAccessibleName(tr("Page"));
    // A scroll bar takes no focus by default; this one is a stop of the tab order.
    m_scrollBar->setFocusPolicy(Qt::StrongFocus);
    m_scrollFocus = new QFocusFrame(&moveFrame);
    placeTwips(*m_scrollBar, 120, 735, 2790, 255);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setPageStep(5);
    // Change comes on release of the thumb; the drag itself only moves the indicator.
    m_scrollBar->setTracking(false);

    m_sectionList = new QComboBox(&goToFrame);
    m_sectionList->setObjectName(QStringLiteral("cmbGoto"));
    m_sectionList->setEditable(false);
    placeTwips(*m_sectionList, 120, 255, 2190, 315);
    nameDropDown(*m_sectionList, tr("To Section"));

    // Made after the frames, so that it floats over them while a thumb drag shows it.
    m_indicator = new QPushButton(tr("LOCATE"), &client);
    m_indicator->setObjectName(QStringLiteral("cmdLocate"));
    m_indicator->setAutoDefault(false);
    placeTwips(*m_indicator, 5460, 1680, 1380, 330);
    m_indicator->setFocusPolicy(Qt::NoFocus);
    m_indicator->hide();

    connect(m_scrollBar, &QScrollBar::sliderMoved, this, &PageLocator::onScrollBarScroll);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &PageLocator::onScrollBarChange);
    // A thumb let go where it was picked up changes nothing, so no Change hides the indicator.
    connect(m_scrollBar, &QScrollBar::sliderReleased, this, [this] {
        if (m_scrollBar->sliderPosition() == m_scrollBar->value())
            m_indicator->hide();
    });
    m_scrollBar->installEventFilter(this);
    connect(m_sectionList, &QComboBox::activated, this, &PageLocator::onSectionChosen);
}

void PageLocator::showBook(const QStringList& headingTitles)
{
    m_sectionList->clear();
    m_sectionList->addItems(headingTitles.mid(0, kHeadingTitleCount));
    // Only the reader's pick moves the book (activated), not this selection.
    m_sectionList->setCurrentIndex(0);
    // Setting the range is not a move of the reader's.
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setRange(1, int(std::max<qint64>(1, highestPage())));
    m_scrollValue = m_scrollBar->value();
}

void PageLocator::pageSearch(qint64 p)
{
    searchPage(m_data.recordset(), p);
}

void PageLocator::markReadHeadings(const QStringList& titles)
{
    const QIcon mark = m_sectionList->style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < m_sectionList->count(); ++i) {
        const bool read = titles.contains(m_sectionList->itemText(i).trimmed());
        m_sectionList->setItemIcon(i, read ? mark : QIcon());
        m_sectionList->setItemData(
            i, read ? tr("read") : QVariant(), Qt::AccessibleDescriptionRole);
    }
}

qint64 PageLocator::lastPageNumber() const
{
    return m_scrollBar->maximum();
}

qint64 PageLocator::highestPage() const
{
    if (!m_data.isOpen())
        return 1;
    const Recordset& r = m_data.recordset();
    qint64 highest = 1;
    for (qint64 at = 0; at < r.recordCount(); ++at)
        highest = std::max(highest, r.pageAt(at));
    return highest;
}

void PageLocator::onScrollBarScroll(int value)
{
    if (m_indicator->isHidden()) {
        m_indicator->show();
        m_indicator->raise();
    }
    const double width = pixelsToTwipsX(m_indicator->width());
    const double height = pixelsToTwipsY(m_indicator->height());
    const double max = m_scrollBar->maximum();
    const double left
        = pixelsToTwipsX(m_moveFrame.x()) + (max != 0 ? width * 1.15 * value / max : 0);
    const double top
        = pixelsToTwipsY(m_moveFrame.y()) + pixelsToTwipsY(m_scrollBar->y()) - height + 20;
    m_indicator->move(twipsToPixelsX(left), twipsToPixelsY(top));
    m_indicator->setText(tr("Page  %1").arg(value));
}

void PageLocator::onScrollBarChange(int value)
{
    m_indicator->hide();
    if (!m_data.recordSource().isTable()) {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setValue(m_scrollValue);
        showUnQueryNotice();
        return;
    }
    m_scrollValue = value;
    if (!m_data.isOpen())
        return;
    try {
        m_history.walk([this, value] { pageSearch(value); });
    } catch (const std::exception&) {
        // A failed look-up leaves the reader where they were; the scroll bar asks nothing more.
    }
}

void PageLocator::showUnQueryNotice()
{
    notify(m_services.dialogs,
        tr("Please press the UnQuery button to return all the paragraphs back before "
           "using this tool."));
}

bool PageLocator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_scrollBar)
        return QObject::eventFilter(watched, event);
    // By the kind of event first: the window's data control goes before its controls do.
    switch (event->type()) {
    case QEvent::FocusIn:
        // The style draws no focus on a scroll bar: a focus frame shows where the keys go.
        m_scrollFocus->setWidget(m_scrollBar);
        return false;
    case QEvent::FocusOut:
        m_scrollFocus->setWidget(nullptr);
        return false;
    case QEvent::KeyPress:
        return scrollBarKey(static_cast<const QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Taken before the scroll bar sees it, so no auto-repeat starts behind the notice.
        return refusedInAQuery();
    default:
        return false;
    }
}

bool PageLocator::scrollBarKey(const QKeyEvent* key)
{
    const QAbstractSlider::SliderAction action = scrollBarKeyAction(key->key());
    if (action == QAbstractSlider::SliderNoAction || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (!m_data.recordSource().isTable()) {
        showUnQueryNotice();
        return true;
    }
    m_scrollBar->triggerAction(action);
    return true;
}

bool PageLocator::refusedInAQuery()
{
    if (m_data.recordSource().isTable())
        return false;
    showUnQueryNotice();
    return true;
}

void PageLocator::onSectionChosen(int index)
{
    if (m_state.queryActive) {
        m_services.dialogs.message(
            tr("You can't use this tool in a query. Press the UnQuery button if need be."),
            QString(), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (index < 0 || !m_data.isOpen())
        return;
    const Criterion heading
        = Criterion::equalsText(Field::Roman, m_sectionList->itemText(index).trimmed());
    if (!m_data.recordset().findFirst(heading))
        m_page.notifyFindFailed();
}

} // namespace tessaly
