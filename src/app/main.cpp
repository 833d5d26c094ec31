#include "app/signalwatcher.h"
#include "app/tessalyapp.h"
#include "platform/qtservices.h"
#include "platform/services.h"
#include "view/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

namespace {

// Test seam for the smoke test, which cannot look into a headless window: when
// TESSALY_READY_FILE names a file, the caption of the first page is written there once the
// event loop runs (so termination signals are being handled by then).
void reportReady(const QWidget& window)
{
    const QString path = qEnvironmentVariable("TESSALY_READY_FILE");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(window.windowTitle().toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    // The main window ends the program, whatever other windows are still open.
    QApplication::setQuitOnLastWindowClosed(false);

    tessaly::QtDialogs dialogs;
    tessaly::QtClipboard clipboard;
    tessaly::QtPrinter printer;
    tessaly::IniSettingsStore settings;
    tessaly::Services services { dialogs, clipboard, printer, settings };

    tessaly::TessalyApp tessalyApp(services, QCoreApplication::applicationDirPath());
    tessaly::SignalWatcher watcher;
    QObject::connect(&watcher, &tessaly::SignalWatcher::terminationRequested, &tessalyApp,
        [&tessalyApp](int) { tessalyApp.requestClose(); });
    QObject::connect(&tessalyApp, &tessaly::TessalyApp::finished, &app, &QCoreApplication::quit,
        Qt::QueuedConnection);

    if (tessalyApp.start() != tessaly::TessalyApp::StartResult::Running)
        return 1;

    QTimer::singleShot(0, tessalyApp.mainWindow(),
        [&tessalyApp] { reportReady(*tessalyApp.mainWindow()); });
    return QApplication::exec();
}
