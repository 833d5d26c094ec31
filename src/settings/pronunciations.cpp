#include "settings/pronunciations.h"

#include "base/settingsstore.h"
#include "settings/settingsio.h"

namespace tessaly {

namespace {

    // More than any reader keeps; a file edited by hand cannot make a start read for ever.
    constexpr int kMostPronunciations = 1000;

    QString key(const char* stem, int i)
    {
        return QLatin1String(stem) + QString::number(i);
    }

} // namespace

QList<Pronunciation> loadPronunciations(const SettingsStore& store)
{
    QList<Pronunciation> list;
    for (int i = 0; i < kMostPronunciations; ++i) {
        const QString written
            = store.read(kSettingsApp, kSettingsSection, key("PronunciationWritten", i), {});
        if (written.trimmed().isEmpty())
            break;
        list.append({ written,
            store.read(kSettingsApp, kSettingsSection, key("PronunciationSpoken", i), {}) });
    }
    return list;
}

void savePronunciations(SettingsStore& store, const QList<Pronunciation>& list)
{
    int i = 0;
    for (const Pronunciation& p : list) {
        if (p.written.trimmed().isEmpty() || i + 1 >= kMostPronunciations)
            continue;
        store.write(kSettingsApp, kSettingsSection, key("PronunciationWritten", i), p.written);
        store.write(kSettingsApp, kSettingsSection, key("PronunciationSpoken", i), p.spoken);
        ++i;
    }
    store.write(kSettingsApp, kSettingsSection, key("PronunciationWritten", i), QString());
    store.write(kSettingsApp, kSettingsSection, key("PronunciationSpoken", i), QString());
}

} // namespace tessaly
