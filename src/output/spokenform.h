#pragma once

#include "settings/pronunciations.h"

#include <QList>
#include <QString>

namespace tessaly {

// The sentence as the voice is given it: each whole word or run of words written as one of the
// list's (accents, apostrophes and letter case aside, as the find matches) replaced by how it is
// spoken. Where two overlap, the one that starts first wins, then the longer; what matches
// nothing is passed on as it stands.
QString spokenForm(const QString& sentence, const QList<Pronunciation>& list);

} // namespace tessaly
