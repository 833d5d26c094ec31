#include "view/findbar.h"
#include "view/frmmain.h"
#include "view/notesplitter.h"
#include "view/twipsgeometry.h"

#include <QGroupBox>
#include <QResizeEvent>

namespace tessaly {

using namespace twips;

namespace {

    constexpr double kMargin = 50;
    constexpr double kMinimumSize = 1000;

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

    setTop(m_findBar, innerHeight - heightOf(m_findBar) - kMargin);
    setTop(famMove, topOf(m_findBar));

    setLeft(famHidden, 0);
    setTop(famHidden, 0);
    setWidth(famHidden, innerWidth);
    setHeight(famHidden, innerHeight - heightOf(m_findBar) - 2 * kMargin);

    setTop(famQuery, topOf(famMove));
    setTop(famGoTo, topOf(famMove));
    m_splitter->layOut();
}

} // namespace tessaly
