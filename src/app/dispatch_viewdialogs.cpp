#include "app/dispatch.h"
#include "output/frmabout.h"
#include "output/frmtempwindow.h"
#include "platform/services.h"
#include "settings/appstate.h"
#include "view/frmgoto.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/pageview.h"
#include "view/readingmenus.h"
#include "view/textbox.h"

#include <QAction>

namespace tessaly {

void Dispatch::connectViewDialogs()
{
    const ReadingMenus& menus = m_main.menus();
    connect(menus.options, &QAction::triggered, this,
        [this] { m_options.open([this] { return new FrmOptions(m_main, m_state, m_services); }); });
    connect(menus.goToPage, &QAction::triggered, this, [this] {
        if (FrmGoto* dialog = m_goTo.open([this] { return new FrmGoto(m_main, m_services); }))
            dialog->focusEntry();
    });
    // Each opening holds the page shown now.
    connect(menus.textWindow, &QAction::triggered, this, [this] {
        m_viewer.replace([this] {
            return new FrmTempWindow(
                m_main.pageView().pane().text(), m_state.currentSettings, m_services, &m_main);
        });
    });
    connect(menus.about, &QAction::triggered, this,
        [this] { m_about.open([this] { return new FrmAbout(m_services.dialogs, &m_main); }); });
}

} // namespace tessaly
