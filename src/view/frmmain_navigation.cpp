#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "state/appstate.h"
#include "view/frmmain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <exception>

namespace tessaly {

void FrmMain::onRepositioned()
{
    const Recordset& r = m_data.recordset();
    if (r.eof() && r.bof()) {
        // The whole book itself without rows: resetting to it would only land here again.
        if (m_data.recordSource().isTable())
            return;
        notify(m_services.dialogs,
            tr("There were no paragraphs with the text you chose. Try other text, or less text."));
        try {
            showWholeBook();
        } catch (const BookError& e) {
            m_services.dialogs.message(
                e.message(), QString(), MessageIcon::Critical, MessageButtons::Ok);
        }
        return;
    }
    // Off the rows (a move past the end): nothing to show there.
    if (m_data.hasCurrentRow())
        showPage();
    settlePlace();
}

void FrmMain::notifyFindFailed()
{
    notify(m_services.dialogs, tr("No more text found with your attributes."));
    // The reader stays, and sees the page they stay on afresh.
    showPage();
}

void FrmMain::showWholeBook()
{
    m_state.queryActive = false;
    m_data.setRecordSource(RecordSource::table());
    m_data.refresh();
}

void FrmMain::pageSearch(qint64 p)
{
    // A page without a section of its own shows the next one that has one, up to ten on.
    for (qint64 page = p; page <= p + 10; ++page) {
        if (m_data.recordset().findFirst(Criterion::equals(Field::Page, page)))
            return;
    }
}

void FrmMain::onScrollBarScroll(int value)
{
    if (cmdLocate->isHidden()) {
        cmdLocate->show();
        cmdLocate->raise();
    }
    const double width = pixelsToTwipsX(cmdLocate->width());
    const double height = pixelsToTwipsY(cmdLocate->height());
    const double max = hsbMain->maximum();
    const double left = pixelsToTwipsX(famMove->x()) + (max != 0 ? width * 1.15 * value / max : 0);
    const double top = pixelsToTwipsY(famMove->y()) + pixelsToTwipsY(hsbMain->y()) - height + 20;
    cmdLocate->move(twipsToPixelsX(left), twipsToPixelsY(top));
    cmdLocate->setText(tr("Page  %1").arg(value));
}

void FrmMain::onScrollBarChange(int value)
{
    cmdLocate->hide();
    if (!m_data.recordSource().isTable()) {
        const QSignalBlocker quiet(hsbMain);
        hsbMain->setValue(m_scrollValue);
        showUnQueryNotice();
        return;
    }
    m_scrollValue = value;
    if (!m_data.isOpen())
        return;
    try {
        walk([this, value] { pageSearch(value); });
    } catch (const std::exception&) {
        // A failed look-up leaves the reader where they were; the scroll bar asks nothing more.
    }
}

void FrmMain::showUnQueryNotice()
{
    notify(m_services.dialogs,
        tr("Please press the UnQuery button to return all the paragraphs back before "
           "using this tool."));
}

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

bool FrmMain::scrollBarKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QAbstractSlider::SliderAction action = scrollBarKeyAction(key->key());
    if (action == QAbstractSlider::SliderNoAction || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (!m_data.recordSource().isTable()) {
        showUnQueryNotice();
        return true;
    }
    hsbMain->triggerAction(action);
    return true;
}

bool FrmMain::scrollBarRefused(const QEvent* event)
{
    if (m_data.recordSource().isTable())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Taken before the scroll bar sees it, so no auto-repeat starts behind the notice.
        showUnQueryNotice();
        return true;
    default:
        return false;
    }
}

void FrmMain::onGotoClick(int index)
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
        = Criterion::equalsText(Field::Roman, cmbGoto->itemText(index).trimmed());
    if (!m_data.recordset().findFirst(heading))
        notifyFindFailed();
}

} // namespace tessaly
