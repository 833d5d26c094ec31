#pragma once

// Services for a window run by a bench: nobody answers, nothing is printed or kept.
#include "platform/dialogs.h"
#include "platform/services.h"

namespace tessaly::bench {

struct QuietServices {
    struct Quiet final : Dialogs {
        MessageAnswer message(const QString&, const QString&, MessageIcon, MessageButtons) override
        {
            return MessageAnswer::Ok;
        }
        std::optional<QString> saveFileName(
            const QString&, const QString&, const QString&, const QString&) override
        {
            return std::nullopt;
        }
        std::optional<PrintSetup> printDialog(int) override { return std::nullopt; }
        QColor chooseColor(const QColor& c) override { return c; }
        std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
        void beep() override { }
    } dialogs;
    struct NoClipboard final : Clipboard {
        void setText(const QString&) override { }
        QString text() const override { return QString(); }
    } clipboard;
    struct NoPrinter final : Printer {
        QString printPages(const PrintSetup&, int, const std::function<QWidget&(int)>&) override
        {
            return QString();
        }
    } printer;
    struct NoSettings final : SettingsStore {
        QString read(
            const QString&, const QString&, const QString&, const QString& d) const override
        {
            return d;
        }
        void write(const QString&, const QString&, const QString&, const QString&) override { }
        bool sync() override { return true; }
        QString lastSyncError() const override { return QString(); }
    } settings;
    Services services { dialogs, clipboard, printer, settings };
};

} // namespace tessaly::bench
