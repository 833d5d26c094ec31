#pragma once

#include <QList>
#include <QString>

namespace tessaly {

class SettingsStore;

// One name as Read Aloud says it: where the book writes `written` (matched as the find matches
// without "match exactly": accents, apostrophes and letter case aside), the voice is given
// `spoken`.
struct Pronunciation {
    QString written;
    QString spoken;

    bool operator==(const Pronunciation&) const = default;
};

// Kept as PronunciationWritten0, PronunciationSpoken0, 1, ... up to the first blank written
// form; saving writes that blank after the last, so a shorter list leaves nothing behind.
QList<Pronunciation> loadPronunciations(const SettingsStore& store);
void savePronunciations(SettingsStore& store, const QList<Pronunciation>& list);

} // namespace tessaly
