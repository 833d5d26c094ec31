#include "app/dispatch.h"

#include "output/pageoutput.h"
#include "view/frmmain.h"

#include <QAction>

namespace tessaly {

void connectOutput(FrmMain& main, AppState&, Services&)
{
    QObject::connect(main.mnuFile[0], &QAction::triggered, &main, [&main] { printPage(main); });
    QObject::connect(main.mnuFile[2], &QAction::triggered, &main, [&main] { exportPage(main); });
    QObject::connect(main.mnuFile[4], &QAction::triggered, &main, [&main] { main.close(); });
    QObject::connect(main.mnuEdit[0], &QAction::triggered, &main, [&main] { copyPage(main); });
}

} // namespace tessaly
