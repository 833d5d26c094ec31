#pragma once

#include "settings/displaysettings.h"

#include <QColor>

namespace tessaly {

class SettingsStore;

inline const QString kSettingsApp = QStringLiteral("orvane");
inline const QString kSettingsSection = QStringLiteral("Settings");

struct LoadedSettings {
    DisplaySettings display;
    QString communityName = kDefaultCommunityName;
    BookmarkTable bookmarks;
};

// Values that do not parse or lie out of range fall back to the default of their key.
LoadedSettings loadSettings(const SettingsStore& store);
// Writes every key; returns false when the store could not be written.
bool saveSettings(SettingsStore& store, const DisplaySettings& display,
    const QString& communityName, const BookmarkTable& bookmarks);
// The one key the feast wizard writes at once.
void saveCommunityName(SettingsStore& store, const QString& communityName);

QColor colorFromStored(int32_t bgr);
int32_t colorToStored(const QColor& color);

} // namespace tessaly
