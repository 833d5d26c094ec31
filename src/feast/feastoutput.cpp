#include "feast/feastoutput.h"

#include "output/pageoutput.h"
#include "output/printtext.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/appstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {
    const QString kCrLf = QStringLiteral("\r\n");

    // What the printed writings and the file proposed for them are called.
    QString feastTitle(const QString& feast)
    {
        return QCoreApplication::translate("tessaly::FeastOutput", "The Feast of %1").arg(feast);
    }
}

QString feastFileText(const AppState& state)
{
    QString out;
    // Element 0 is always the empty placeholder.
    for (qsizetype i = 1; i < state.feastWritings.size(); ++i)
        out += state.feastWritings[i] + kCrLf + kCrLf + kPageBreakMarker + kCrLf + kCrLf;
    return out;
}

void printFeastWritings(AppState& state, Services& services, const QString& feast)
{
    std::optional<PrintSetup> setup = services.dialogs.printDialog();
    if (!setup)
        return;
    setup->title = feastTitle(feast);
    const QString error = printTexts(state.feastWritings.mid(1), *setup, services.printer);
    if (!error.isEmpty()) {
        services.dialogs.message(QCoreApplication::translate("tessaly::FeastOutput",
                                     "The writings could not be printed: %1")
                                     .arg(error),
            QCoreApplication::translate("tessaly::FeastOutput", "Tessaly"),
            MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

void saveFeastWritings(
    AppState& state, Services& services, const QString& feast, const QString& bookPath)
{
    Dialogs& dialogs = services.dialogs;
    const std::optional<QString> target = chooseTextFileTarget(dialogs,
        QCoreApplication::translate("tessaly::FeastOutput", "Save Feast Writings"),
        feastTitle(feast), bookPath);
    if (!target)
        return;
    const QString path = *target;
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString error = writeTextFileAtomically(path, feastFileText(state));
    if (!error.isEmpty()) {
        dialogs.message(QCoreApplication::translate("tessaly::FeastOutput",
                            "The writings could not be saved to %1: %2. Any earlier file there "
                            "is unchanged.")
                            .arg(fullPath, error),
            QCoreApplication::translate("tessaly::FeastOutput", "Tessaly"),
            MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    dialogs.message(
        QCoreApplication::translate("tessaly::FeastOutput",
            "Done. Now exit this program and go to your copy of Microsoft Word, or Lotus Word "
            "Pro, or WordPerfect etc. and load the file: \r\n\r\n%1 to edit it.")
            .arg(fullPath),
        QCoreApplication::translate("tessaly::FeastOutput", "Tessaly"), MessageIcon::Information,
        MessageButtons::Ok);
}

} // namespace tessaly
