#pragma once

#include "notestore/notestore.h"

#include <QDir>
#include <QFile>

namespace tessaly::test {

// Empties the note store of the test's HOME, so that each test starts without notes (copies of
// one test book are one book to the store). Only a home of the test's own is touched: run outside
// ctest, HOME is the developer's, whose notes are kept, and this says false.
inline bool clearOwnNoteStore()
{
    const QString home = QDir::homePath();
    if (!home.startsWith(QStringLiteral(TESSALY_BUILD_DIR "/"))
        && !home.startsWith(QDir::tempPath()))
        return false;
    QFile::remove(NoteStore::defaultPath());
    return true;
}

} // namespace tessaly::test

#define CLEAR_OWN_NOTE_STORE()                                                                     \
    QVERIFY2(tessaly::test::clearOwnNoteStore(),                                                   \
        "HOME is not a test's own: run this test through ctest, which gives it one")
