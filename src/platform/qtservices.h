#pragma once

#include "platform/dialogs.h"
#include "platform/services.h"

#include <memory>

namespace tessaly {

class QtDialogs final : public Dialogs {
public:
    MessageAnswer message(const QString& text, const QString& title, MessageIcon icon,
        MessageButtons buttons) override;
    std::optional<QString> saveFileName(const QString& filter, const QString& initialDir,
        const QString& title) override;
    std::optional<int> printDialog() override;
    QColor chooseColor(const QColor& initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& current) override;
    void beep() override;
};

class QtClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

// Prints to the system's default printer (or a PDF file when outputFile is set).
class QtPrinter final : public Printer {
public:
    explicit QtPrinter(QString outputFile = QString());
    QString printWidget(QWidget& widget, int copies, PageOrientation orientation) override;

private:
    QString m_outputFile;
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
