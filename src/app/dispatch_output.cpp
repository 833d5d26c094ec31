#include "app/dispatch.h"
#include "output/pageoutput.h"
#include "output/readaloud.h"
#include "platform/services.h"
#include "view/frmmain.h"

namespace tessaly {

void Dispatch::connectOutput()
{
    connect(
        &m_main, &FrmMain::printRequested, this, [this] { printPage(m_main, m_data, m_services); });
    connect(&m_main, &FrmMain::exportRequested, this,
        [this] { exportPage(m_main, m_data, m_services); });
    connect(&m_main, &FrmMain::copyRequested, this, [this] { copyPage(m_main, m_services); });
    if (m_services.speech) {
        auto* reader = new ReadAloud(m_main, m_data, m_state, m_services, *m_services.speech);
        connect(&m_main, &FrmMain::readAloudRequested, reader, &ReadAloud::toggle);
    }
}

} // namespace tessaly
