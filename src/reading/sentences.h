#pragma once

#include "reading/pagefind.h"

#include <QList>
#include <QString>

namespace tessaly {

// The sentences of text from offset from on, as spans of text, in order: a sentence ends after
// its closing . ! ? (with any closing quotes or brackets), at a blank line, or at the end; the
// blanks between sentences belong to none. A long run without an end is cut at a blank so that
// no span is much longer than about 400 characters.
QList<TextHit> sentencesFrom(const QString& text, int from);

} // namespace tessaly
