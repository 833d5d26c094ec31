#pragma once

#include "app/dispatch.h"
#include "search/searchcontroller.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace tessaly::test {

inline FixtureRow row(qint64 id, qint64 page, const QString& body)
{
    return { id, page, std::nullopt, body, std::nullopt };
}

// The main window on a fixture book with the search commands connected, shown and active.
struct SearchWindow {
    TestServices services;
    AppState state;
    FixtureBook book;
    QString path;
    std::unique_ptr<FrmMain> main;
    SearchController* search = nullptr;

    explicit SearchWindow(const std::vector<FixtureRow>& rows)
    {
        path = book.write(rows, FixtureBook::sampleLikeHeadings());
        main = std::make_unique<FrmMain>(state, services.services);
        main->load(path);
        search = &connectAll(*main, state, services.services).search();
        main->show();
        activate(*main);
        services.dialogs.clear();
    }

    static bool activate(QWidget& w)
    {
        w.activateWindow();
        return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 2000);
    }

    qint64 currentId() { return main->data().recordset().current().id; }

    void goToId(qint64 id)
    {
        main->data().recordset().findFirst(Criterion::equals(Field::ID, id));
        services.dialogs.clear();
    }

    // Lets queued reactions (activation policies, deferred deletes) run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

} // namespace tessaly::test
