#pragma once

#include "app/instancelock.h"
#include "base/backgroundvalue.h"
#include "notestore/notestore.h"
#include "platform/dialogs.h"
#include "settings/appstate.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace tessaly {

class BookRead;
class FrmMain;
class FrmSplash;
class InstanceLock;
struct BookStart;
struct Services;

// The program from launch to end: the start-up sequence and the one orderly shut-down that
// every way out (close box, File > Exit, SIGTERM, SIGINT, the desktop logging out) goes through.
class TessalyApp final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TessalyApp)
public:
    enum class StartResult {
        Running,
        BookMissing,
        BookUnreadable,
        AlreadyRunning, // another copy has the book open and was brought to the front
        // another copy has the book open and does not answer, or the lock could not be taken;
        // the reader chose to quit
        HeldElsewhere,
    };

    // programDir is the folder of the program, where the book is looked for after the current one.
    TessalyApp(Services& services, QString programDir, QObject* parent = nullptr);
    ~TessalyApp() override;

    // The first steps of the start, taken before Qt was up (BookStart::begin); without them
    // start() takes them itself.
    void useBookStart(BookStart begun);
    // Runs the start-up sequence. Anything but Running means the reader has been told why and
    // the program must end now: no window is left open and nothing has been saved.
    StartResult start();

    // Asks the main window to close the orderly way; safe from any event, also before the main
    // window exists (it then closes as soon as it is shown).
    void requestClose();

    // Settles the notes not saved and saves the settings, once; then emits finished().
    void shutDown();
    // What the application's aboutToQuit and the session manager's commitDataRequest run; public
    // so that tests can drive them, which no test can do to the signals themselves.
    void quitting();
    void desktopLoggingOut();
    bool hasShutDown() const { return m_shutDown; }
    bool settingsSaved() const { return m_settingsSaved; }

    AppState& state() { return m_state; }
    FrmMain* mainWindow() const { return m_main.get(); }
    FrmSplash* splash() const; // null once it is closed
    QString databasePath() const { return m_databasePath; }

Q_SIGNALS:
    // The settings are saved and the event loop may end.
    void finished();
    // A later start on the same book brought the main window to the front.
    void broughtToFront();
    // A close was asked for before the main window was up (a termination signal).
    void closeRequestedEarly();

private:
    // How long the start waits at most for the window system to have the splash painted.
    static constexpr int kMostSplashWaitMs = 250;
    void letSplashPaint();
    // Finds and locks the book and starts reading it; nothing but Running lets the start go on.
    StartResult startReadingBook();
    StartResult loadMainWindow();
    // In a handler of what reading the book threw: tells the reader why it cannot be read.
    StartResult tellBookUnreadable();
    // Nothing but Running lets the start go on.
    StartResult holdBook(InstanceLock::Outcome locked);
    // The lock could not be taken, or its holder does not answer: true when the reader chose to
    // read the book with the note pane read-only, false to quit.
    bool askReadOnly(const QString& why);
    void comeToFront();
    void offerLeftoverDraft();
    void closeSplash();
    // Throws BookError when the damaged store cannot be moved.
    void setAsideDamagedNoteStore();
    void tellStoreSetAside(const NoteStore::SetAside& aside);
    // Nobody may be there to answer: what goes wrong is told on stderr from now on.
    void endQuietly();
    // The notes the book could not take are settled (or kept), then the settings saved.
    void saveEverything();
    void tellSettingsNotSaved(const QString& reason);
    void fatalMessage(const QString& text);
    // A message box now, or once the splash is up while messages are held.
    void tell(const QString& text, MessageIcon icon);
    void showHeldMessages();
    // The windows' icon, once. Its pictures are decoded on a thread of their own from the start.
    void setIcon();

    Services& m_services;
    QString m_programDir;
    AppState m_state;
    QPointer<FrmSplash> m_splash;
    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<FrmMain> m_main;
    std::unique_ptr<BookStart> m_begun;
    std::unique_ptr<BookRead> m_bookRead;
    // Begun before the translations were in: a reading that failed is read again for the reason
    // in the reader's language.
    bool m_readBegunEarly = false;
    QString m_databasePath;
    bool m_started = false;
    bool m_closeRequested = false;
    bool m_inFatalMessage = false;
    bool m_holdingMessages = false;
    bool m_iconSet = false;
    bool m_readOnly = false; // the reader chose to read without writing notes
    BackgroundValue<std::vector<QImage>> m_iconImages;
    std::vector<std::pair<QString, MessageIcon>> m_heldMessages;
    bool m_shutDown = false;
    bool m_settingsSaved = false;
    // Ending by a signal or a logout: what goes wrong is told on stderr, not in a message box.
    bool m_quietEnding = false;
    // Where this run kept the notes nobody could be asked about, once it did: a logout and the
    // end that follows it keep them in one file.
    QString m_keptNotesFile;
};

} // namespace tessaly
