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
    // The reader's highlights go with the page when Highlight Colours... says so.
    const auto highlights = [this]() -> const DisplaySettings* {
        const DisplaySettings& s = m_state.currentSettings;
        return s.printHighlights ? &s : nullptr;
    };
    connect(menus.print, &QAction::triggered, this,
        [this, highlights] { printPage(m_main, m_data, m_services, highlights()); });
    connect(menus.exportPage, &QAction::triggered, this,
        [this, highlights] { exportPage(m_main, m_data, m_services, highlights()); });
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
