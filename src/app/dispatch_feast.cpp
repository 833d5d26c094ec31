#include "app/dispatch.h"

#include "book/booksource.h"
#include "feast/frmfeast.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "view/frmmain.h"
#include "view/windowfront.h"

#include <QAction>
#include <QPointer>

namespace tessaly {

void connectFeast(FrmMain& main, AppState& state, Services& services)
{
    auto wizard = std::make_shared<QPointer<FrmFeast>>();
    QObject::connect(main.mnuTools[6], &QAction::triggered, &main, [&main, &state, &services, wizard] {
        // Showing it again only brings it forward.
        if (!*wizard) {
            try {
                *wizard = new FrmFeast(main, state, services, &main);
            } catch (const BookError& e) {
                services.dialogs.message(e.message(), QStringLiteral("Tessaly"),
                    MessageIcon::Exclamation, MessageButtons::Ok);
                return;
            }
        }
        bringToFront(**wizard);
    });
}

} // namespace tessaly
