#pragma once

#include "platform/services.h"
#include "support/scripteddialogs.h"

#include <QMap>
#include <QTemporaryDir>

namespace tessaly::test {

class MemoryClipboard final : public Clipboard {
public:
    void setText(const QString& t) override { m_text = t; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

// A settings store in memory (keys folded to lower case); failSync makes every sync() fail.
class MemorySettingsStore final : public SettingsStore {
public:
    QString read(const QString& app, const QString& section, const QString& key,
        const QString& defaultValue) const override;
    void write(const QString& app, const QString& section, const QString& key,
        const QString& value) override;
    bool sync() override
    {
        ++syncs;
        return !failSync;
    }
    QString lastSyncError() const override { return failSync ? failReason : QString(); }

    bool contains(const QString& key) const; // in app "orvane", section "Settings"
    QString value(const QString& key) const;
    // Key names as the caller gave them, in the order asked.
    QStringList writtenKeys;
    mutable QStringList readKeys;
    int writes = 0;
    int syncs = 0;
    bool failSync = false;
    QString failReason = QStringLiteral("orvane.ini: No space left on device");

private:
    QMap<QString, QString> m_values; // "app/section/key" lower-cased
};

// Prints each job to a PDF file in a temporary folder, whatever printer the setup names, with
// its copies and orientation, and remembers what it was asked.
class PdfPrinter final : public Printer {
public:
    PdfPrinter();
    QString printPages(
        const PrintSetup& setup, int pageCount, const std::function<QWidget&(int)>& page) override;

    QStringList files; // one PDF per job
    QList<int> copies;
    QList<PageOrientation> orientations;

private:
    QTemporaryDir m_dir;
};

// All four services for a window test.
struct TestServices {
    ScriptedDialogs dialogs;
    MemoryClipboard clipboard;
    PdfPrinter printer;
    MemorySettingsStore settings;
    Services services { dialogs, clipboard, printer, settings };
};

// Text of a PDF through pdftotext -layout.
QString pdfText(const QString& pdfPath);
// The text of each page of a PDF.
QStringList pdfPages(const QString& pdfPath);
// pdfinfo's answer for one key ("Title", "Pages", "Page size", ...).
QString pdfInfo(const QString& pdfPath, const QString& key);

} // namespace tessaly::test
