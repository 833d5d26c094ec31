#include "base/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace tessaly {

namespace {

    bool installOne(QCoreApplication& app, const QLocale& locale, const QString& name,
        const QString& folder, LoadedTranslations& loaded)
    {
        auto* translator = new QTranslator(&app);
        if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
        loaded.files << QFileInfo(translator->filePath()).fileName();
        loaded.translators << translator;
        return true;
    }

} // namespace

LoadedTranslations installTranslations(
    QCoreApplication& app, const QLocale& locale, const QStringList& folders)
{
    LoadedTranslations loaded;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qt_ gathers every Qt module's catalogue; some languages only have qtbase_.
    if (!installOne(app, locale, QStringLiteral("qt"), qtFolder, loaded))
        installOne(app, locale, QStringLiteral("qtbase"), qtFolder, loaded);
    for (const QString& folder : folders) {
        if (installOne(app, locale, QStringLiteral("tessaly"), folder, loaded))
            break;
    }
    return loaded;
}

QStringList translationFolders(const QString& programFolder)
{
    return { programFolder + QStringLiteral("/translations"),
        programFolder + QStringLiteral("/../share/tessaly/translations") };
}

} // namespace tessaly
