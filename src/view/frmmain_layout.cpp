#include "platform/twips.h"
#include "state/appstate.h"
#include "view/findbar.h"
#include "view/frmmain.h"
#include "view/readingmenus.h"
#include "view/textbox.h"

#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessaly {

namespace {

    constexpr double kMargin = 50;
    constexpr double kMinimumSize = 1000;
    constexpr double kNoteMinimum = 500;
    constexpr double kOutOfSight = -20000;

    // The layout works in twips, read back from and written to the pixel geometry.
    double leftOf(const QWidget* w)
    {
        return pixelsToTwipsX(w->x());
    }
    double topOf(const QWidget* w)
    {
        return pixelsToTwipsY(w->y());
    }
    double widthOf(const QWidget* w)
    {
        return pixelsToTwipsX(w->width());
    }
    double heightOf(const QWidget* w)
    {
        return pixelsToTwipsY(w->height());
    }

    void setLeft(QWidget* w, double left)
    {
        w->move(twipsToPixelsX(left), w->y());
    }
    void setTop(QWidget* w, double top)
    {
        w->move(w->x(), twipsToPixelsY(top));
    }

    // A negative size is refused: the control keeps its size and the layout goes on.
    void setWidth(QWidget* w, double width)
    {
        if (width >= 0)
            w->resize(twipsToPixelsX(width), w->height());
    }

    void setHeight(QWidget* w, double height)
    {
        if (height >= 0)
            w->resize(w->width(), twipsToPixelsY(height));
    }

    // The first line of a pane, its frame and margin included: lower than that, the reader sees
    // only the tops of the letters (a 30-point note in the 700-twip pane).
    double oneLineHigh(const QPlainTextEdit* pane)
    {
        const double margin = std::ceil(pane->document()->documentMargin());
        return pixelsToTwipsY(pane->fontMetrics().height() + int(margin) + 2 * pane->frameWidth());
    }

    int16_t toNoteHeight(double twips)
    {
        const double rounded = std::round(twips);
        return static_cast<int16_t>(std::clamp(rounded, double(std::numeric_limits<int16_t>::min()),
            double(std::numeric_limits<int16_t>::max())));
    }

} // namespace

void FrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    resizeHandler();
}

void FrmMain::resizeHandler()
{
    if (isMinimized())
        return;
    if (pixelsToTwipsX(width()) < kMinimumSize)
        resize(twipsToPixelsX(kMinimumSize), height());
    if (pixelsToTwipsY(height()) < kMinimumSize)
        resize(width(), twipsToPixelsY(kMinimumSize));
    layoutMain();
}

void FrmMain::layoutMain()
{
    if (isMinimized())
        return;
    const QWidget* client = centralWidget();
    const double innerWidth = widthOf(client);
    const double innerHeight = heightOf(client);
    const DisplaySettings& s = m_state.currentSettings;

    setTop(m_findBar, innerHeight - heightOf(m_findBar) - kMargin);
    setTop(famMove, topOf(m_findBar));

    setLeft(famHidden, 0);
    setTop(famHidden, 0);
    setWidth(famHidden, innerWidth);
    setHeight(famHidden, innerHeight - heightOf(m_findBar) - 2 * kMargin);

    setTop(famQuery, topOf(famMove));
    setTop(famGoTo, topOf(famMove));

    QWidget* page = pagePane();
    setLeft(page, kMargin);
    setWidth(page, widthOf(famHidden) - 2 * kMargin);
    setTop(page, 3 * kMargin);

    // Never so large a line that the page pane has less room than the note pane's least.
    const double noteLine
        = std::min(oneLineHigh(txtNote), heightOf(famHidden) - 1.5 * topOf(page) - kNoteMinimum);
    setHeight(txtNote, std::max<double>(s.noteHeight, noteLine));
    if (s.viewNote) {
        setHeight(
            page, heightOf(famHidden) - 1.5 * topOf(page) - heightOf(txtNote) - heightOf(cmdBar));
        setLeft(txtNote, leftOf(page));
        setWidth(txtNote, widthOf(page));
        setTop(txtNote, topOf(page) + heightOf(page) + heightOf(cmdBar));
        setLeft(cmdBar, leftOf(page));
        setWidth(cmdBar, widthOf(page));
        setTop(cmdBar, topOf(txtNote) - heightOf(cmdBar));
    } else {
        setHeight(page, heightOf(famHidden) - 1.5 * topOf(page));
        setLeft(txtNote, kOutOfSight);
        setLeft(cmdBar, kOutOfSight);
    }
    // Far left is not far enough on a wide screen or at a large scale: hidden is also out of
    // reach of the mouse, the keyboard and the focus.
    txtNote->setVisible(s.viewNote);
    cmdBar->setVisible(s.viewNote);
}

void FrmMain::splitterMouseMove(Qt::MouseButtons buttons, double y)
{
    cmdBar->setCursor(Qt::SizeVerCursor);
    if (buttons != Qt::LeftButton)
        return;
    pagePane()->lower();
    txtNote->lower();
    cmdBar->raise();
    setTop(cmdBar, topOf(cmdBar) + y);
    m_state.currentSettings.noteHeight
        = toNoteHeight(heightOf(famHidden) - topOf(pagePane()) - topOf(cmdBar));
}

void FrmMain::splitterMouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        int16_t& noteHeight = m_state.currentSettings.noteHeight;
        if (noteHeight < kNoteMinimum)
            noteHeight = int16_t(kNoteMinimum);
        const double maximum = heightOf(famHidden) - kNoteMinimum;
        if (noteHeight > maximum)
            noteHeight = toNoteHeight(maximum);
        cmdBar->unsetCursor();
        resizeHandler();
    }
    txtNote->setFocus();
}

void FrmMain::toggleNoteWindow()
{
    bool& viewNote = m_state.currentSettings.viewNote;
    viewNote = !viewNote;
    m_menus->noteWindow->setChecked(viewNote);
    resizeHandler();
}

} // namespace tessaly
