#include "app/dispatch.h"
#include "output/pageoutput.h"
#include "output/readaloud.h"
#include "platform/services.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/readingmenus.h"

#include <QAction>

namespace tessaly {

void Dispatch::connectOutput()
{
    const ReadingMenus& menus = m_main.menus();
    connect(
        menus.print, &QAction::triggered, this, [this] { printPage(m_main, m_data, m_services); });
    connect(menus.exportPage, &QAction::triggered, this,
        [this] { exportPage(m_main, m_data, m_services); });
    connect(menus.copy, &QAction::triggered, this, [this] { copyPage(m_main, m_services); });
    connect(menus.copyWithReference, &QAction::triggered, this, [this] {
        copyWithReference(m_main, m_data, m_services, m_state.currentSettings.referenceFormat);
    });
    if (m_services.speech) {
        auto* reader = new ReadAloud(m_main, m_data, m_state, m_services, *m_services.speech);
        connect(menus.readAloud, &QAction::triggered, reader, &ReadAloud::toggle);
    }
}

} // namespace tessaly
