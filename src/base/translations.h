#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace tessaly {

// What was installed for one language: the .qm files by name, and their translators (owned by
// the application).
struct LoadedTranslations {
    QStringList files;
    QList<QTranslator*> translators;
};

// Installs Qt's own translation for `locale` (the standard dialogs' buttons and texts), then
// the program's own from the first of `folders` that has one. A language without a file is read
// in the source texts, silently.
LoadedTranslations installTranslations(
    QCoreApplication& app, const QLocale& locale, const QStringList& folders);

// Where the program's translations lie: beside it in the build tree, or under share/ from bin/.
QStringList translationFolders(const QString& programFolder);

} // namespace tessaly
