#include "app/dispatch.h"

#include "output/frmabout.h"
#include "output/frmtempwindow.h"
#include "platform/services.h"
#include "state/appstate.h"
#include "view/frmgoto.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"

namespace tessaly {

void Dispatch::connectViewDialogs()
{
    connect(&m_main, &FrmMain::optionsRequested, this, [this] {
        m_options.open([this] { return new FrmOptions(m_main, m_state, m_services); });
    });
    connect(&m_main, &FrmMain::goToPageRequested, this, [this] {
        if (FrmGoto* dialog = m_goTo.open([this] { return new FrmGoto(m_main, m_services); }))
            dialog->focusEntry();
    });
    // Each opening holds the page shown now.
    connect(&m_main, &FrmMain::textWindowRequested, this, [this] {
        m_viewer.replace([this] {
            return new FrmTempWindow(
                m_main.pagePane().text(), m_state.currentSettings, m_services, &m_main);
        });
    });
    connect(&m_main, &FrmMain::aboutRequested, this, [this] {
        m_about.open([this] { return new FrmAbout(m_services.dialogs, &m_main); });
    });
}

} // namespace tessaly
