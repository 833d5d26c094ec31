// Finds, locks and begins reading the book before Qt is up, then starts the application.
#include "app/bookstart.h"
#include "app/commandline.h"
#include "app/signalwatcher.h"
#include "app/tessalyapp.h"
#include "base/translations.h"
#include "platform/focusvisible.h"
#include "platform/qtservices.h"
#include "platform/qtspeech.h"
#include "platform/services.h"
#include "view/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace {

// Test seam for the smoke test, which cannot look into a headless window: when
// TESSALY_READY_FILE names a file, the program writes there the caption of the first page once
// the event loop runs, or the text of a message that ends start-up as it is shown (termination
// signals are handled by then), and "in front: " and the caption when a later start on the same
// book brought the window to the front.
QString readyFile()
{
    return qEnvironmentVariable("TESSALY_READY_FILE");
}

void reportReady(const QString& what)
{
    QFile file(readyFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(what.toUtf8());
}

class ReportingDialogs final : public tessaly::Dialogs {
public:
    explicit ReportingDialogs(tessaly::Dialogs& inner)
        : m_inner(inner)
    {
    }

    tessaly::MessageAnswer message(const QString& text, const QString& title,
        tessaly::MessageIcon icon, tessaly::MessageButtons buttons) override
    {
        // Windows ask this object, not the inner one, whether a modal box is up.
        CommonDialogScope scope(*this);
        reportReady(QStringLiteral("message: ") + text);
        return m_inner.message(text, title, icon, buttons);
    }
    std::optional<QString> saveFileName(const QString& filter, const QString& initialDir,
        const QString& title, const QString& suggestedName) override
    {
        CommonDialogScope scope(*this);
        return m_inner.saveFileName(filter, initialDir, title, suggestedName);
    }
    std::optional<QString> openFileName(
        const QString& filter, const QString& initialDir, const QString& title) override
    {
        CommonDialogScope scope(*this);
        return m_inner.openFileName(filter, initialDir, title);
    }
    std::optional<tessaly::PrintSetup> printDialog(int lastPage = 0) override
    {
        CommonDialogScope scope(*this);
        return m_inner.printDialog(lastPage);
    }
    QColor chooseColor(const QColor& initial) override
    {
        CommonDialogScope scope(*this);
        return m_inner.chooseColor(initial);
    }
    std::optional<tessaly::FontChoice> chooseFont(const tessaly::FontChoice& current) override
    {
        CommonDialogScope scope(*this);
        return m_inner.chooseFont(current);
    }
    void beep() override { m_inner.beep(); }

private:
    tessaly::Dialogs& m_inner;
};

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = tessaly::answerCommandLine(argc, argv, stdout))
        return *answered;
    const QString programDir
        = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    // Before Qt is up: the book is read while Qt's libraries load and the window is built.
    tessaly::BookStart begun = tessaly::BookStart::begin(programDir);

    QApplication app(argc, argv);
    // The window class (X11) and the app id (Wayland) a dock ties to the menu entry: the class
    // is the application's name, the entry's StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessaly.Tessaly"));
    // Before any window is built, so every text is read in the reader's language.
    tessaly::installTranslations(app, QLocale::system(),
        tessaly::translationFolders(QCoreApplication::applicationDirPath()));
    // The main window ends the program, whatever other windows are still open.
    QApplication::setQuitOnLastWindowClosed(false);
    tessaly::showFocusFromTheStart(app);

    tessaly::QtDialogs qtDialogs;
    ReportingDialogs reportingDialogs(qtDialogs);
    const bool reporting = !readyFile().isEmpty();
    tessaly::Dialogs& dialogs
        = reporting ? static_cast<tessaly::Dialogs&>(reportingDialogs) : qtDialogs;
    tessaly::QtClipboard clipboard;
    tessaly::QtPrinter printer;
    tessaly::IniSettingsStore settings;
    tessaly::QtSpeech speech;
    tessaly::Services services { dialogs, clipboard, printer, settings, &speech };

    tessaly::TessalyApp tessalyApp(services, programDir);
    tessalyApp.useBookStart(std::move(begun));
    tessaly::SignalWatcher watcher;
    QObject::connect(&watcher, &tessaly::SignalWatcher::terminationRequested, &tessalyApp,
        [&tessalyApp](int) { tessalyApp.requestClose(); });
    QObject::connect(&tessalyApp, &tessaly::TessalyApp::finished, &app, &QCoreApplication::quit,
        Qt::QueuedConnection);

    const tessaly::TessalyApp::StartResult started = tessalyApp.start();
    if (started == tessaly::TessalyApp::StartResult::AlreadyRunning)
        return 0; // the running copy is in front now
    if (started != tessaly::TessalyApp::StartResult::Running)
        return 1;

    if (reporting) {
        QTimer::singleShot(0, tessalyApp.mainWindow(),
            [&tessalyApp] { reportReady(tessalyApp.mainWindow()->windowTitle()); });
        QObject::connect(&tessalyApp, &tessaly::TessalyApp::broughtToFront, tessalyApp.mainWindow(),
            [&tessalyApp] {
                reportReady(QStringLiteral("in front: ") + tessalyApp.mainWindow()->windowTitle());
            });
    }
    return QApplication::exec();
}
