#include "platform/qtservices.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>

namespace tessaly {

namespace {

    QWidget* dialogParent()
    {
        return QApplication::activeWindow();
    }

    QMessageBox::Icon toQt(MessageIcon icon)
    {
        switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }

    // Filters come in the desktop's "Description|pattern|Description|pattern" form.
    QString toQtFilter(const QString& filter)
    {
        if (!filter.contains(QLatin1Char('|')))
            return filter;
        const QStringList parts = filter.split(QLatin1Char('|'));
        QStringList out;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            QString patterns = parts.at(i + 1);
            patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
            const QString& description = parts.at(i);
            // Qt reads the patterns from the last parentheses of each entry.
            if (description.contains(QLatin1Char('(')) && description.endsWith(QLatin1Char(')'))
                && description.mid(description.lastIndexOf(QLatin1Char('(')) + 1).chopped(1)
                    == patterns)
                out << description;
            else
                out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
        return out.join(QStringLiteral(";;"));
    }

} // namespace

MessageAnswer QtDialogs::message(
    const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons)
{
    // A message box is modal like the common dialogs: windows that keep themselves in front
    // must not fight it.
    CommonDialogScope scope(*this);
    QMessageBox::StandardButtons qtButtons = QMessageBox::Ok;
    switch (buttons) {
    case MessageButtons::Ok:
        qtButtons = QMessageBox::Ok;
        break;
    case MessageButtons::YesNo:
        qtButtons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MessageButtons::OkCancel:
        qtButtons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MessageButtons::TryAgainSaveDiscard:
        qtButtons = QMessageBox::NoButton;
        break;
    }
    QMessageBox box(toQt(icon),
        title.isEmpty() ? QCoreApplication::translate("tessaly::QtDialogs", "Tessaly") : title,
        text, qtButtons, dialogParent());
    if (buttons == MessageButtons::TryAgainSaveDiscard) {
        // No button has the role of a refusal, so neither Esc nor the close box ends the box
        // without a choice; one role for all keeps them in the order the text names them.
        QPushButton* tryAgain
            = box.addButton(QCoreApplication::translate("tessaly::QtDialogs", "&Try Again"),
                QMessageBox::ActionRole);
        QPushButton* save
            = box.addButton(QCoreApplication::translate("tessaly::QtDialogs", "&Save to File..."),
                QMessageBox::ActionRole);
        QPushButton* discard = box.addButton(
            QCoreApplication::translate("tessaly::QtDialogs", "&Discard"), QMessageBox::ActionRole);
        tryAgain->setObjectName(QStringLiteral("cmdTryAgain"));
        save->setObjectName(QStringLiteral("cmdSaveToFile"));
        discard->setObjectName(QStringLiteral("cmdDiscard"));
        box.setDefaultButton(tryAgain);
        box.exec();
        const QAbstractButton* chosen = box.clickedButton();
        if (chosen == tryAgain)
            return MessageAnswer::TryAgain;
        if (chosen == save)
            return MessageAnswer::SaveToFile;
        if (chosen == discard)
            return MessageAnswer::Discard;
        return MessageAnswer::Cancel;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    // Closing a Yes/No box without a choice is not a Yes.
    if (buttons == MessageButtons::YesNo)
        return MessageAnswer::No;
    if (buttons == MessageButtons::OkCancel && box.clickedButton() == nullptr)
        return MessageAnswer::Cancel;
    return MessageAnswer::Ok;
}

std::optional<QString> QtDialogs::saveFileName(const QString& filter, const QString& initialDir,
    const QString& title, const QString& suggestedName)
{
    CommonDialogScope scope(*this);
    const QString start
        = suggestedName.isEmpty() ? initialDir : QDir(initialDir).filePath(suggestedName);
    // The callers ask about overwriting themselves.
    const QString name = QFileDialog::getSaveFileName(dialogParent(), title, start,
        toQtFilter(filter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> QtDialogs::openFileName(
    const QString& filter, const QString& initialDir, const QString& title)
{
    CommonDialogScope scope(*this);
    const QString name
        = QFileDialog::getOpenFileName(dialogParent(), title, initialDir, toQtFilter(filter));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<PrintSetup> QtDialogs::printDialog(int lastPage)
{
    CommonDialogScope scope(*this);
    if (!m_printer)
        m_printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (lastPage <= 0 || m_printer->toPage() > lastPage) {
        // A range chosen for another print does not carry over to this one.
        m_printer->setPrintRange(QPrinter::AllPages);
        m_printer->setFromTo(0, 0);
    }
    QPrintDialog dialog(m_printer.get(), dialogParent());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, lastPage > 0);
    if (lastPage > 0) {
        dialog.setMinMax(1, lastPage);
        // The "Pages" list would be applied by the print server to the sheets printed, which
        // are not the book's pages; the from-to range is the one that means them.
        for (const char* name : { "pagesRadioButton", "pagesLineEdit" }) {
            if (auto* w = dialog.findChild<QWidget*>(QLatin1String(name)))
                w->hide();
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintSetup setup;
    setup.copies = std::max(1, m_printer->copyCount());
    setup.orientation = m_printer->pageLayout().orientation() == QPageLayout::Landscape
        ? PageOrientation::Landscape
        : PageOrientation::Portrait;
    setup.printer = m_printer;
    if (lastPage > 0 && m_printer->printRange() == QPrinter::PageRange
        && m_printer->fromPage() > 0) {
        setup.fromPage = m_printer->fromPage();
        setup.toPage = std::max(m_printer->fromPage(), m_printer->toPage());
    }
    return setup;
}

QColor QtDialogs::chooseColor(const QColor& initial)
{
    CommonDialogScope scope(*this);
    const QColor chosen = QColorDialog::getColor(initial, dialogParent());
    return chosen.isValid() ? chosen : initial;
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& current)
{
    CommonDialogScope scope(*this);
    // The dialog lists faces by the name they really have, so a stored alias ("Times New Roman"
    // standing for a metric twin) would leave it on its first face: it opens on the face in use.
    const QString faceInUse = QFontInfo(QFont(current.name)).family();
    QFont initial(faceInUse);
    if (current.size > 0)
        initial.setPointSizeF(current.size);
    initial.setBold(current.bold);
    initial.setItalic(current.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, dialogParent());
    if (!ok)
        return std::nullopt;
    FontChoice choice;
    // A face left as it was keeps the name it is stored under.
    choice.name = font.family() == faceInUse ? current.name : font.family();
    choice.size = font.pointSizeF();
    choice.bold = font.bold();
    choice.italic = font.italic();
    return choice;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

} // namespace tessaly
