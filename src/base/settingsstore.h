#pragma once

#include <QString>

namespace tessaly {

// Read/write text by application, section and key. Key names match without regard to case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& app, const QString& section, const QString& key,
        const QString& defaultValue) const = 0;
    virtual void write(
        const QString& app, const QString& section, const QString& key, const QString& value)
        = 0;
    // Makes the written values durable; returns false when the store could not be written.
    virtual bool sync() = 0;
    // Why the last sync() failed, with the system's reason; empty after one that succeeded.
    virtual QString lastSyncError() const = 0;
};

} // namespace tessaly
