#include "app/dispatch.h"
#include "feast/frmfeast.h"
#include "formats/booksource.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "view/frmmain.h"
#include "view/readingmenus.h"

#include <QAction>

namespace tessaly {

void Dispatch::connectFeast()
{
    connect(m_main.menus().feastWizard, &QAction::triggered, this, [this] {
        m_feast.open([this]() -> FrmFeast* {
            try {
                return new FrmFeast(m_data, m_state, m_services, &m_main);
            } catch (const BookError& e) {
                m_services.dialogs.message(
                    e.message(), tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
                return nullptr;
            }
        });
    });
}

} // namespace tessaly
