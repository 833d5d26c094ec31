#include "output/pageoutput.h"

#include "base/atomicfile.h"
#include "formats/bookfile.h"
#include "model/bookstudy.h"
#include "model/datacontrol.h"
#include "model/recordset.h"
#include "output/highlightoutput.h"
#include "output/printtext.h"
#include "platform/dialogs.h"
#include "platform/documentsfolder.h"
#include "platform/services.h"
#include "reading/pagecomposer.h"
#include "view/frmmain.h"
#include "view/pagelocator.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace tessaly {

namespace {

    const QString kCrLf = QStringLiteral("\r\n");

    bool refuseBookFile(Dialogs& dialogs, const QString& path, const QString& bookPath)
    {
        const QString chosen = QFileInfo(path).canonicalFilePath();
        if (chosen.isEmpty() || chosen != QFileInfo(bookPath).canonicalFilePath())
            return false;
        dialogs.message(QCoreApplication::translate("tessaly::PageOutput",
                            "%1 is the book Tessaly is reading. Please choose another file name.")
                            .arg(QDir::toNativeSeparators(chosen)),
            QCoreApplication::translate("tessaly::PageOutput", "Tessaly"), MessageIcon::Exclamation,
            MessageButtons::Ok);
        return true;
    }

    QString printedPageText(const QString& pageText, qint64 page)
    {
        return pageText + kCrLf + kCrLf
            + QCoreApplication::translate("tessaly::PageOutput", "Tessaly p.%1").arg(page);
    }

    // Every section of each book page, whatever a page of the window holds.
    void printPageRange(const DataControl& data, Services& services, const PrintSetup& chosen)
    {
        QStringList texts;
        if (data.isOpen()) {
            const Recordset& rs = data.recordset();
            for (const BookPage& page : bookPages(rs, chosen.fromPage, chosen.toPage))
                texts << printedPageText(bookPageText(rs, page), page.page);
        }
        const QString range = chosen.fromPage == chosen.toPage
            ? QCoreApplication::translate("tessaly::PageOutput", "page %1").arg(chosen.fromPage)
            : QCoreApplication::translate("tessaly::PageOutput", "pages %1 to %2")
                  .arg(chosen.fromPage)
                  .arg(chosen.toPage);
        if (texts.isEmpty()) {
            notify(services.dialogs,
                QCoreApplication::translate(
                    "tessaly::PageOutput", "No section begins on %1, so nothing was printed.")
                    .arg(range));
            return;
        }
        PrintSetup setup = chosen;
        setup.title = QCoreApplication::translate("tessaly::PageOutput", "Tessaly, %1").arg(range);
        const QString error = printFlowingTexts(texts, setup, services.printer);
        if (!error.isEmpty()) {
            services.dialogs.message(QCoreApplication::translate("tessaly::PageOutput",
                                         "The pages could not be printed: %1")
                                         .arg(error),
                QString(), MessageIcon::Exclamation, MessageButtons::Ok);
        }
    }

} // namespace

QString exportedPageText(const QString& caption, const QString& pageText, const QString& note)
{
    QString out = caption + kCrLf + kCrLf + pageText + kCrLf;
    // A note of one character or less is the pane's placeholder for "no note".
    if (note.size() > 1)
        out += QCoreApplication::translate("tessaly::PageOutput", "Your Note:") + kCrLf + note;
    out += kCrLf;
    return out;
}

QString writeTextFileAtomically(const QString& path, const QString& text)
{
    return writeFileWhole(path, text.toUtf8());
}

std::optional<QString> chooseTextFileTarget(
    Dialogs& dialogs, const QString& title, const QString& name, const QString& bookPath)
{
    std::optional<QString> chosen = dialogs.saveFileName(
        QCoreApplication::translate("tessaly::PageOutput", "Text File (*.txt)")
            + QStringLiteral("|*.txt"),
        documentsFolder(), title, name + QStringLiteral(".txt"));
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    chosen = withDefaultSuffix(*chosen, QStringLiteral("txt"));
    if (refuseBookFile(dialogs, *chosen, bookPath))
        return std::nullopt;
    if (fileExists(*chosen)) {
        const MessageAnswer answer = dialogs.message(
            QCoreApplication::translate("tessaly::PageOutput", "File Exists. Overwrite it?"),
            QCoreApplication::translate("tessaly::PageOutput", "Tessaly"), MessageIcon::Question,
            MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return std::nullopt;
    }
    return chosen;
}

void printPage(
    FrmMain& main, const DataControl& data, Services& services, const DisplaySettings* highlights)
{
    std::optional<PrintSetup> setup = services.dialogs.printDialog(int(
        std::clamp<qint64>(main.locator().lastPageNumber(), 1, std::numeric_limits<int>::max())));
    if (!setup)
        return;
    if (setup->fromPage > 0) {
        printPageRange(data, services, *setup);
        return;
    }
    // The caption names the page as the window shows it.
    setup->title = main.windowTitle();
    QString page;
    if (data.hasCurrentRow())
        page = QString::number(data.recordset().current().page);
    const QString text = main.pageView().pane().text() + kCrLf + kCrLf
        + QCoreApplication::translate("tessaly::PageOutput", "Tessaly p.%1").arg(page);
    const ComposedPage& shown = main.pageView().page();
    const BookStudy& study = main.study();
    const QString error = printTexts(QStringList { text }, *setup, services.printer,
        [highlights, &shown, &study](QPlainTextEdit& box, int) {
            if (highlights)
                box.setExtraSelections(highlightMarksFor(shown, study, box));
        });
    if (!error.isEmpty()) {
        services.dialogs.message(
            QCoreApplication::translate("tessaly::PageOutput", "The page could not be printed: %1")
                .arg(error),
            QString(), MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

void exportPage(
    FrmMain& main, const DataControl& data, Services& services, const DisplaySettings* highlights)
{
    Dialogs& dialogs = services.dialogs;
    const QString name = data.hasCurrentRow()
        ? QCoreApplication::translate("tessaly::PageOutput", "Tessaly page %1")
              .arg(data.recordset().current().page)
        : QCoreApplication::translate("tessaly::PageOutput", "Tessaly page");
    const std::optional<QString> target = chooseTextFileTarget(dialogs,
        QCoreApplication::translate("tessaly::PageOutput", "Save current page as text"), name,
        data.databaseName());
    if (!target)
        return;
    const QString path = *target;
    QString content = exportedPageText(
        main.windowTitle(), main.pageView().pane().text(), main.notePane().text());
    if (highlights) {
        const QString lines = highlightLines(main.pageView().page(), main.study(), *highlights);
        if (!lines.isEmpty())
            content += kCrLf + lines;
    }
    const QString error = writeTextFileAtomically(path, content);
    if (!error.isEmpty()) {
        dialogs.message(QCoreApplication::translate("tessaly::PageOutput",
                            "The page could not be saved to %1: %2. Any earlier file there is "
                            "unchanged.")
                            .arg(QDir::toNativeSeparators(path), error),
            QCoreApplication::translate("tessaly::PageOutput", "Tessaly"), MessageIcon::Exclamation,
            MessageButtons::Ok);
    }
}

void copyPage(FrmMain& main, Services& services)
{
    const QString selected = main.pageView().pane().selText();
    if (selected.size() > 1) {
        services.clipboard.setText(selected);
        return;
    }
    services.dialogs.message(
        QCoreApplication::translate("tessaly::PageOutput", "Please highlight some text first"),
        QCoreApplication::translate("tessaly::PageOutput", "Tessaly"), MessageIcon::Information,
        MessageButtons::Ok);
}

QString referencedText(const QString& text, qint64 page, qint64 section, ReferenceFormat format)
{
    const QString reference
        = QCoreApplication::translate("tessaly::PageOutput", "\u2014 %1, p. %2, section %3")
              .arg(QCoreApplication::translate("tessaly::PageOutput", "Tessaly"))
              .arg(page)
              .arg(section);
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The blank lines that end a section are no part of what is quoted.
    while (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (format == ReferenceFormat::PlainText)
        return lines.join(kCrLf) + kCrLf + reference;
    QStringList quoted;
    for (const QString& line : lines)
        quoted << (line.isEmpty() ? QStringLiteral(">") : QStringLiteral("> ") + line);
    quoted << QStringLiteral(">") << QStringLiteral("> ") + reference;
    return quoted.join(kCrLf);
}

void copyWithReference(
    FrmMain& main, const DataControl& data, Services& services, ReferenceFormat format)
{
    const PageView& view = main.pageView();
    const ComposedPage& page = view.page();
    if (!data.hasCurrentRow() || page.sections.empty())
        return;
    const TextBox& pane = view.pane();
    const int caret = pane.selStart();
    // The section the selection (or the caret) begins in; in the blank lines after a section,
    // the one that follows.
    std::size_t at = 0;
    for (std::size_t i = 0; i < page.sections.size(); ++i) {
        if (page.sections[i].start <= caret)
            at = i;
    }
    const PageSection& first = page.sections[at];
    if (caret >= first.start + first.length && at + 1 < page.sections.size()
        && caret < page.bookTextLength)
        ++at;
    const Recordset& rs = data.recordset();
    const qint64 row = *rs.position() + qint64(at);
    QString text = pane.selText();
    if (text.trimmed().size() <= 1)
        text = rs.textAt(row, Field::Body).value_or(QString());
    services.clipboard.setText(referencedText(text, rs.pageAt(row), rs.idAt(row), format));
}

} // namespace tessaly
