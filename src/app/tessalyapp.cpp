#include "app/tessalyapp.h"

#include "app/bookstart.h"
#include "app/dispatch.h"
#include "app/frmsplash.h"
#include "app/unsavednotes.h"
#include "feast/feastcalendar.h"
#include "formats/bookfile.h"
#include "formats/booksource.h"
#include "model/bookdata.h"
#include "model/bookread.h"
#include "model/datacontrol.h"
#include "notes/dailycopy.h"
#include "notestore/notestore.h"
#include "platform/appicon.h"
#include "platform/dialogs.h"
#include "platform/qtservices.h"
#include "platform/services.h"
#include "platform/windowactivation.h"
#include "settings/settingsio.h"
#include "view/frmmain.h"
#include "view/notebinding.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>

namespace tessaly {

TessalyApp::TessalyApp(Services& services, QString programDir, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_programDir(std::move(programDir))
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Ties the windows to the installed desktop entry (its name on Wayland).
        QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessaly.Tessaly"));
        connect(app, &QCoreApplication::aboutToQuit, this, &TessalyApp::quitting);
#ifndef QT_NO_SESSIONMANAGER
        connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { desktopLoggingOut(); });
#endif
    }
}

TessalyApp::~TessalyApp()
{
    closeSplash();
}

void TessalyApp::useBookStart(BookStart begun)
{
    m_begun = std::make_unique<BookStart>(std::move(begun));
    m_readBegunEarly = m_begun->read != nullptr;
}

TessalyApp::StartResult TessalyApp::start()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_iconImages = BackgroundValue<std::vector<QImage>>(&applicationIconImages);
    fillFeastTable(m_state);

    // The book is found, locked and read on a thread of its own while the settings are read, the
    // splash paints and the window is built. What the reader must be told waits for the splash.
    m_holdingMessages = true;
    StartResult result = startReadingBook();
    m_holdingMessages = false;

    const LoadedSettings loaded = loadSettings(m_services.settings);
    m_state.currentSettings = loaded.display;
    m_state.communityName = loaded.communityName;
    m_state.bookmarks = loaded.bookmarks;

    m_splash = new FrmSplash;
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->show();
    // The icon is read while the book is (below); a message box before that has it too.
    if (result != StartResult::Running || !m_heldMessages.empty())
        setIcon();
    showHeldMessages();
    if (result == StartResult::Running) {
        letSplashPaint();
        result = loadMainWindow();
    }
    m_bookRead.reset();
    // The splash goes once the window has loaded the book, before the window shows.
    closeSplash();
    if (result != StartResult::Running) {
        m_main.reset();
        m_lock.reset();
        return result;
    }
    if (m_readOnly)
        m_main->setNotesReadOnly();
    m_main->show();
    if (!m_readOnly)
        offerLeftoverDraft();
    // The day's copy of the notes, so that a damaged store, a replaced book or a mistake is never
    // the end of them; a copy that cannot be made is no reason to stop reading.
    if (const QString refused = writeDailyCopy(m_main->data(), QDate::currentDate(), QString(),
            &m_main->study(), &m_state.currentSettings);
        !refused.isEmpty())
        qWarning("Tessaly: the daily copy of the notes could not be written: %s",
            qUtf8Printable(refused));
    m_started = true;
    if (m_closeRequested)
        QMetaObject::invokeMethod(this, &TessalyApp::requestClose, Qt::QueuedConnection);
    return StartResult::Running;
}

void TessalyApp::letSplashPaint()
{
    QCoreApplication::processEvents();
    // On a desktop the window system asks for the paint only once the window manager has shown
    // the splash, a round trip later: the events already there would leave it unpainted for as
    // long as the book is read. The start waits for that paint, a moment at most, taking no
    // input meanwhile.
    if (!m_splash || m_splash->painted() || m_closeRequested)
        return;
    QEventLoop painting;
    connect(m_splash, &FrmSplash::firstPainted, &painting, &QEventLoop::quit);
    connect(this, &TessalyApp::closeRequestedEarly, &painting, &QEventLoop::quit);
    QTimer::singleShot(kMostSplashWaitMs, &painting, &QEventLoop::quit);
    painting.exec(QEventLoop::ExcludeUserInputEvents);
}

TessalyApp::StartResult TessalyApp::startReadingBook()
{
    BookStart begun = m_begun ? std::move(*m_begun) : BookStart::begin(m_programDir);
    m_begun.reset();
    m_databasePath = begun.path;
    if (m_databasePath.isEmpty()) {
        fatalMessage(databaseMissingMessage());
        return StartResult::BookMissing;
    }
    m_lock = std::move(begun.lock);
    if (const StartResult held = holdBook(begun.locked); held != StartResult::Running)
        return held;

    if (begun.storeSetAside)
        tellStoreSetAside(*begun.storeSetAside);
    if (begun.storeStuck) {
        // Tried again here, for the reason in the reader's language.
        try {
            setAsideDamagedNoteStore();
        } catch (const std::exception&) {
            return tellBookUnreadable();
        }
    }
    m_bookRead = begun.read ? std::move(begun.read) : std::make_unique<BookRead>(m_databasePath);
    return StartResult::Running;
}

TessalyApp::StartResult TessalyApp::loadMainWindow()
{
    m_main = std::make_unique<FrmMain>(m_state, m_services);
    setIcon();
    std::shared_ptr<BookData> book;
    try {
        book = m_bookRead->take();
    } catch (const std::exception&) {
        if (!m_readBegunEarly)
            return tellBookUnreadable();
    }
    try {
        m_main->load(book ? std::move(book) : std::make_shared<BookData>(openBook(m_databasePath)));
        // A book without sections has no first page to show; the reading window needs one.
        if (m_main->data().recordset().recordCount() == 0) {
            fatalMessage(tr("%1 holds no sections: there is nothing to read in it.")
                             .arg(shownPath(m_databasePath)));
            return StartResult::BookUnreadable;
        }
    } catch (const std::exception&) {
        return tellBookUnreadable();
    }

    connectAll(*m_main, m_state, m_services);
    connect(m_main.get(), &FrmMain::closing, this, &TessalyApp::shutDown);
    return StartResult::Running;
}

TessalyApp::StartResult TessalyApp::tellBookUnreadable()
{
    try {
        throw;
    } catch (const BookError& e) {
        fatalMessage(e.message());
    } catch (const std::exception& e) {
        fatalMessage(tr("%1 could not be opened: %2")
                         .arg(shownPath(m_databasePath), QString::fromLocal8Bit(e.what())));
    }
    return StartResult::BookUnreadable;
}

void TessalyApp::offerLeftoverDraft()
{
    NoteBinding& binding = m_main->noteBinding();
    const std::optional<NoteStore::Draft> draft = binding.leftoverDraft();
    if (!draft)
        return;
    // Asked like the start-up messages: a termination signal closes the box and ends the start.
    m_inFatalMessage = true;
    // A blank draft is a note the reader emptied: there is no text to show, only what it empties.
    const bool emptied = draft->note.trimmed().isEmpty();
    const QString text = emptied
        ? tr("When Tessaly last ended, you had emptied the note on section %1, and that had not "
             "been saved. The note still holds:\n\n%2\n\nEmpty it now? It is saved as soon "
             "as you leave the section. No keeps the note as it is.")
              .arg(QString::number(draft->id),
                  m_main->data()
                      .sectionById(draft->id)
                      .value_or(SectionRecord())
                      .note.value_or(QString()))
        : tr("When Tessaly last ended, the note you were typing on section %1 had not "
             "been saved:\n\n%2\n\nPut it back into the note pane? It is saved as "
             "soon as you leave the section. No throws the draft away.")
              .arg(QString::number(draft->id), draft->note);
    const MessageAnswer answer = m_services.dialogs.message(
        text, tr("Tessaly"), MessageIcon::Question, MessageButtons::YesNo);
    m_inFatalMessage = false;
    if (m_closeRequested)
        return; // unanswered: offered again next time
    if (answer == MessageAnswer::Yes)
        binding.restoreDraft(*draft);
    else
        binding.discardDraft();
}

TessalyApp::StartResult TessalyApp::holdBook(InstanceLock::Outcome locked)
{
    switch (locked) {
    case InstanceLock::Outcome::Acquired:
        connect(m_lock.get(), &InstanceLock::frontRequested, this, &TessalyApp::comeToFront);
        m_lock->watch();
        break;
    case InstanceLock::Outcome::Unlocked:
        if (!askReadOnly(tr("Tessaly cannot make sure that no other copy of it has %1 open: %2.")
                             .arg(shownPath(m_databasePath), m_lock->problem())))
            return StartResult::HeldElsewhere;
        break;
    case InstanceLock::Outcome::HeldElsewhere:
        return StartResult::AlreadyRunning;
    case InstanceLock::Outcome::NoAnswer:
        if (!askReadOnly(tr("Tessaly already has %1 open, but that copy does not answer: it may "
                            "be stopped or busy.")
                             .arg(shownPath(m_databasePath))))
            return StartResult::HeldElsewhere;
        break;
    }
    return StartResult::Running;
}

bool TessalyApp::askReadOnly(const QString& why)
{
    // Asked at once, not held for the splash: the answer decides whether there is a start.
    setIcon();
    m_inFatalMessage = true;
    const MessageAnswer answer = m_services.dialogs.message(why
            + tr("\n\nOpen the book read-only? Its notes are shown but cannot be typed or "
                 "changed in this window. No quits Tessaly."),
        tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::YesNo);
    m_inFatalMessage = false;
    if (answer != MessageAnswer::Yes || m_closeRequested)
        return false;
    m_readOnly = true;
    return true;
}

void TessalyApp::comeToFront()
{
    if (!m_started || m_shutDown)
        return; // the window shows in front anyway once it is loaded
    m_main->setWindowState(m_main->windowState() & ~Qt::WindowMinimized);
    bringToFront(*m_main);
    Q_EMIT broughtToFront();
}

void TessalyApp::setAsideDamagedNoteStore()
{
    if (const std::optional<NoteStore::SetAside> aside = NoteStore().setAsideIfDamaged())
        tellStoreSetAside(*aside);
}

void TessalyApp::tellStoreSetAside(const NoteStore::SetAside& aside)
{
    tell(tr("The note store %1 is damaged and cannot be read (%2).\n\nIt has been "
            "moved aside to %3 and is kept there as it was. Tessaly goes on with a "
            "new, empty note store.")
             .arg(shownPath(NoteStore::defaultPath()), aside.reason, shownPath(aside.path)),
        MessageIcon::Exclamation);
}

void TessalyApp::fatalMessage(const QString& text)
{
    tell(text, MessageIcon::Critical);
}

void TessalyApp::setIcon()
{
    if (m_iconSet || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setWindowIcon(
        iconFromImages(m_iconImages.valid() ? m_iconImages.get() : applicationIconImages()));
    m_iconSet = true;
}

void TessalyApp::tell(const QString& text, MessageIcon icon)
{
    if (m_holdingMessages) {
        m_heldMessages.push_back({ text, icon });
        return;
    }
    m_inFatalMessage = icon == MessageIcon::Critical;
    m_services.dialogs.message(text, tr("Tessaly"), icon, MessageButtons::Ok);
    m_inFatalMessage = false;
}

void TessalyApp::showHeldMessages()
{
    const auto held = std::exchange(m_heldMessages, {});
    for (const auto& [text, icon] : held)
        tell(text, icon);
}

void TessalyApp::requestClose()
{
    if (m_shutDown) {
        // The reader is being asked about a note not saved, or told about the settings: nobody
        // may be there to answer now. The box goes, and the note is kept for later.
        if (m_started && !m_quietEnding) {
            endQuietly();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        }
        return;
    }
    if (!m_started) {
        m_closeRequested = true;
        Q_EMIT closeRequestedEarly();
        // The program is ending anyway; a signal must not wait for a reader to click OK.
        if (m_inFatalMessage) {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        }
        return;
    }
    // No message box may hold the ending up: the closing keeps what cannot be saved.
    endQuietly();
    m_main->close();
}

void TessalyApp::quitting()
{
    // A quit that did not come through the main window still saves.
    endQuietly();
    shutDown();
}

void TessalyApp::desktopLoggingOut()
{
    // Saved now; the session manager decides whether we end.
    if (!m_started || m_shutDown)
        return;
    endQuietly();
    saveEverything();
    // The logout may yet be cancelled: a later exit asks as usual.
    m_quietEnding = false;
    m_main->noteBinding().setQuiet(false);
}

void TessalyApp::endQuietly()
{
    m_quietEnding = true;
    if (m_main)
        m_main->noteBinding().setQuiet(true);
}

void TessalyApp::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;

    // The other windows go without their own closing logic: hiding runs none of it.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w != m_main.get() && w->isVisible())
            w->hide();
    }

    if (m_started)
        saveEverything();
    Q_EMIT finished();
}

void TessalyApp::saveEverything()
{
    NoteBinding& notes = m_main->noteBinding();
    // Next to the settings: the disk that refused the note may well be the note store's.
    const QString keepFolder = notes.hasPendingEdit()
        ? QFileInfo(IniSettingsStore::standardFileName(QStringLiteral("orvane"))).absolutePath()
        : QString();
    if (m_quietEnding)
        keepUnsavedNotes(notes, keepFolder, m_keptNotesFile);
    else
        settleUnsavedNotes(notes, m_services.dialogs, m_databasePath, keepFolder, m_keptNotesFile,
            [this] { return m_quietEnding; });
    m_main->rememberPlace();
    m_settingsSaved = saveSettings(
        m_services.settings, m_state.currentSettings, m_state.communityName, m_state.bookmarks);
    if (!m_settingsSaved)
        tellSettingsNotSaved(m_services.settings.lastSyncError());
}

void TessalyApp::tellSettingsNotSaved(const QString& reason)
{
    const QString text = tr("Your settings could not be saved: %1.\n\nThe settings "
                            "file is left as it was, so the next start has the "
                            "settings it had before this session.")
                             .arg(reason);
    // A signal or the desktop logging out may leave nobody to click OK.
    if (m_quietEnding)
        qWarning("Tessaly: %s", qUtf8Printable(text));
    else
        m_services.dialogs.message(
            text, tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
}

FrmSplash* TessalyApp::splash() const
{
    return m_splash.data();
}

void TessalyApp::closeSplash()
{
    if (m_splash)
        m_splash->close();
}

} // namespace tessaly
