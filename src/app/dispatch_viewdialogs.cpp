#include "app/dispatch.h"

#include "output/frmabout.h"
#include "output/frmtempwindow.h"
#include "platform/services.h"
#include "view/displaymenus.h"
#include "view/frmgoto.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"

#include <QAction>

namespace tessaly {

void connectViewDialogs(FrmMain& main, AppState&, Services& services)
{
    QObject::connect(
        main.mnuTools[1], &QAction::triggered, &main, [&main] { FrmOptions::open(main); });
    QObject::connect(
        main.mnuTools[4], &QAction::triggered, &main, [&main] { FrmGoto::open(main); });
    QObject::connect(
        main.mnuView[0], &QAction::triggered, &main, [&main] { FrmTempWindow::open(main); });
    QObject::connect(main.mnuHelp, &QAction::triggered, &main,
        [&main, &services] { FrmAbout::open(main, services.dialogs); });
    connectDisplayMenus(main);
}

} // namespace tessaly
