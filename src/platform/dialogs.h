#pragma once

#include "platform/services.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QString>
#include <optional>

namespace tessaly {

enum class MessageIcon { None, Information, Question, Exclamation, Critical };
// TryAgainSaveDiscard asks what becomes of a note that could not be saved: "Try Again", "Save to
// File..." or "Discard". The reader cannot close that box without choosing; when the program
// closes it (a signal ends the program meanwhile) the answer is Cancel.
enum class MessageButtons { Ok, YesNo, OkCancel, TryAgainSaveDiscard };
enum class MessageAnswer { Ok, Yes, No, Cancel, TryAgain, SaveToFile, Discard };

// What the font dialog hands back. Size is in points as the dialog reported it (may be fractional).
struct FontChoice {
    QString name;
    double size = 12;
    bool bold = false;
    bool italic = false;
};

// Every message box and common dialog goes through this, so tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title means the application title "Tessaly".
    virtual MessageAnswer message(
        const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons)
        = 0;
    // nullopt when the reader cancels. The dialog opens in initialDir and proposes
    // suggestedName there (a file name without a folder; nothing when it is empty).
    virtual std::optional<QString> saveFileName(const QString& filter, const QString& initialDir,
        const QString& title, const QString& suggestedName)
        = 0;
    // A file to read; nullopt when the reader cancels. By default there is none to choose.
    virtual std::optional<QString> openFileName(
        const QString& filter, const QString& initialDir, const QString& title)
    {
        (void)filter;
        (void)initialDir;
        (void)title;
        return std::nullopt;
    }
    // nullopt when cancelled. A lastPage above 0 lets the reader choose a range of the pages 1
    // to lastPage.
    virtual std::optional<PrintSetup> printDialog(int lastPage = 0) = 0;
    // Cancel hands back the initial colour.
    virtual QColor chooseColor(const QColor& initial) = 0;
    // nullopt when cancelled.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& current) = 0;
    virtual void beep() = 0;

    // True while one of the common dialogs above is open; windows that react to another window
    // of the program becoming active ignore these.
    bool inCommonDialog() const { return m_inCommonDialog > 0; }

protected:
    // Scope guard for implementations while a common dialog is showing.
    struct CommonDialogScope {
        explicit CommonDialogScope(Dialogs& d)
            : m_d(d)
        {
            ++m_d.m_inCommonDialog;
        }
        ~CommonDialogScope() { --m_d.m_inCommonDialog; }
        Dialogs& m_d;
    };

private:
    int m_inCommonDialog = 0;
};

// The path a save dialog handed back, with "." and suffix added when the reader typed a name
// without an extension.
inline QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

// Convenience: information notice with OK and the application title.
inline void notify(Dialogs& d, const QString& text)
{
    d.message(text, QString(), MessageIcon::Information, MessageButtons::Ok);
}

} // namespace tessaly
