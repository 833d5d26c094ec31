#pragma once

#include "platform/dialogs.h"
#include "platform/services.h"

#include <memory>

namespace tessaly {

class QtDialogs final : public Dialogs {
public:
    MessageAnswer message(const QString& text, const QString& title, MessageIcon icon,
        MessageButtons buttons) override;
    std::optional<QString> openFileName(
        const QString& filter, const QString& initialDir, const QString& title) override;
    std::optional<QString> saveFileName(const QString& filter, const QString& initialDir,
        const QString& title, const QString& suggestedName) override;
    std::optional<PrintSetup> printDialog(int lastPage = 0) override;
    QColor chooseColor(const QColor& initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& current) override;
    void beep() override;

private:
    // Kept between print dialogs, so that each opens on the reader's last choice.
    std::shared_ptr<QPrinter> m_printer;
};

class QtClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

// Prints on the printer of the setup, or on the system's default printer when it has none.
class QtPrinter final : public Printer {
public:
    QString printPages(
        const PrintSetup& setup, int pageCount, const std::function<QWidget&(int)>& page) override;
};

// The settings in an INI file of QSettings' format, written whole or not at all; the file is
// given (it then holds every application's values), or the standard per-user location
// (~/.config/<app>/<app>.ini).
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore(); // standard per-user location
    explicit IniSettingsStore(const QString& fileName);
    ~IniSettingsStore() override;
    QString read(const QString& app, const QString& section, const QString& key,
        const QString& defaultValue) const override;
    void write(const QString& app, const QString& section, const QString& key,
        const QString& value) override;
    bool sync() override;
    QString lastSyncError() const override { return m_syncError; }
    // The given file, or the per-user file of the last application used (empty before any use).
    QString fileName() const;
    // Where the per-user file of an application lives.
    static QString standardFileName(const QString& app);

private:
    struct File;
    File& fileFor(const QString& app) const;
    QString m_fileName;
    mutable std::unique_ptr<File> m_file;
    QString m_syncError;
};

} // namespace tessaly
