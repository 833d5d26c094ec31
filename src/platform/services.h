#pragma once

#include <QString>

class QWidget;

namespace tessaly {

class Dialogs;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

enum class PageOrientation { Portrait, Landscape };

// Prints the image of a widget as one page.
class Printer {
public:
    virtual ~Printer() = default;
    // Returns an error text, empty on success.
    virtual QString printWidget(QWidget& widget, int copies, PageOrientation orientation) = 0;
};

// Read/write text by application, section and key. Key names match without regard to case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& app, const QString& section, const QString& key,
        const QString& defaultValue) const = 0;
    virtual void write(const QString& app, const QString& section, const QString& key,
        const QString& value) = 0;
    // Makes the written values durable; returns false when the store could not be written.
    virtual bool sync() = 0;
    // Why the last sync() failed, with the system's reason; empty after one that succeeded.
    virtual QString lastSyncError() const = 0;
};

// A scoped hourglass over the whole application.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// What every window needs from the platform.
struct Services {
    Dialogs& dialogs;
    Clipboard& clipboard;
    Printer& printer;
    SettingsStore& settings;
};

} // namespace tessaly
