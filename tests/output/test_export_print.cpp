#include "app/dispatch.h"
#include "base/atomicfile.h"
#include "output/frmprint.h"
#include "output/frmtempwindow.h"
#include "platform/qtservices.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <unistd.h>

Q_DECLARE_METATYPE(std::optional<QString>)

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

std::vector<FixtureRow> rowsWithNote(const std::optional<QString>& note)
{
    std::vector<FixtureRow> rows;
    rows.push_back(
        { 1, 12, QStringLiteral("Tessaly"), QStringLiteral("The first section."), note });
    for (int i = 2; i <= 8; ++i)
        rows.push_back({ i, 12 + i / 3, std::nullopt,
            QStringLiteral("Section %1 speaks of wisdom.").arg(i), std::nullopt });
    return rows;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Looks at the print window at the moment its image goes to the printer.
struct InspectingPrinter final : Printer {
    QString objectName, text, fontFamily;
    double pointSize = 0;
    bool bold = false, frameless = false, scrollBarsOff = false;
    QRect window, box;
    QString printPages(
        const PrintSetup&, int pageCount, const std::function<QWidget&(int)>& page) override
    {
        if (pageCount != 1)
            return QStringLiteral("expected one page");
        QWidget& widget = page(0);
        objectName = widget.objectName();
        frameless = widget.windowFlags() & Qt::FramelessWindowHint;
        window = widget.geometry();
        if (auto* box_ = widget.findChild<QPlainTextEdit*>(QStringLiteral("txtPrint"))) {
            text = box_->toPlainText();
            fontFamily = QFontInfo(box_->font()).family();
            pointSize = box_->font().pointSizeF();
            bold = box_->font().bold();
            box = box_->geometry();
            scrollBarsOff = box_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                && box_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        }
        return QString();
    }
};

} // namespace

class TestExportPrint : public QObject {
    Q_OBJECT

    struct Fixture : MainWindowHarness {
        explicit Fixture(const std::vector<FixtureRow>& rows)
        {
            open(rows, { QStringLiteral("Tessaly") });
            connectAll(*main, state, ts.services);
            main->show();
        }
    };

private Q_SLOTS:
    void exportLayoutByteForByte_data()
    {
        QTest::addColumn<std::optional<QString>>("note");
        QTest::addColumn<bool>("noteBlock");
        QTest::newRow("null note") << std::optional<QString>() << false;
        QTest::newRow("placeholder space") << std::optional<QString>(QStringLiteral(" ")) << false;
        QTest::newRow("one character") << std::optional<QString>(QStringLiteral("x")) << false;
        QTest::newRow("two characters") << std::optional<QString>(QStringLiteral("ok")) << true;
        QTest::newRow("unicode lines")
            << std::optional<QString>(QStringLiteral("Bah\u00e1'\u00ed \u20ac\r\nsecond line"))
            << true;
    }

    void exportLayoutByteForByte()
    {
        QFETCH(std::optional<QString>, note);
        QFETCH(bool, noteBlock);
        Fixture f(rowsWithNote(note));
        const QString out = f.target(QStringLiteral("page.txt"));
        f.ts.dialogs.fileNames.push_back(out);

        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();

        QCOMPARE(f.ts.dialogs.saveRequests.size(), 1);
        QCOMPARE(f.ts.dialogs.saveRequests[0].title, QStringLiteral("Save current page as text"));
        QCOMPARE(f.ts.dialogs.saveRequests[0].filter, QStringLiteral("Text File (*.txt)|*.txt"));
        QCOMPARE(f.ts.dialogs.saveRequests[0].suggestedName, QStringLiteral("Tessaly page 12.txt"));
        QVERIFY(f.ts.dialogs.messages.isEmpty());

        const QString page = part<TextBox>(*f.main, QStringLiteral("txtMain"))->text();
        QVERIFY(page.startsWith(QStringLiteral("The first section.\r\n\r\nSection 2 speaks")));
        QString expected = f.main->windowTitle() + kCrLf + kCrLf + page + kCrLf;
        if (noteBlock)
            expected += QStringLiteral("Your Note:") + kCrLf + *note;
        expected += kCrLf;
        QCOMPARE(readAll(out), expected.toUtf8());
        QVERIFY(f.main->windowTitle().startsWith(QStringLiteral("Tessaly - Section: Tessaly  p")));
    }

    // A name typed without an extension is a text file's name: ".txt" is added, before the
    // question about an existing file, which then asks about the file really written.
    void exportAddsTxtWhenNoExtensionWasTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << QStringLiteral("page") << QStringLiteral("page.txt");
        QTest::newRow(".txt") << QStringLiteral("page.txt") << QStringLiteral("page.txt");
        QTest::newRow("another extension")
            << QStringLiteral("page.text") << QStringLiteral("page.text");
        QTest::newRow("a dot in the folder only")
            << QStringLiteral("my.pages/page") << QStringLiteral("my.pages/page.txt");
    }

    void exportAddsTxtWhenNoExtensionWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Fixture f(rowsWithNote(std::nullopt));
        QVERIFY(QDir(f.book.dir()).mkpath(QStringLiteral("my.pages")));
        f.ts.dialogs.fileNames.push_back(f.target(typed));
        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
        QVERIFY(f.ts.dialogs.messages.isEmpty());
        QVERIFY(readAll(f.target(written)).startsWith(f.main->windowTitle().toUtf8()));
        if (typed != written)
            QVERIFY(!QFileInfo::exists(f.target(typed)));

        // Typed again, the name meets the file it wrote the first time.
        f.ts.dialogs.fileNames.push_back(f.target(typed));
        f.ts.dialogs.answers.push_back(MessageAnswer::No);
        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("File Exists. Overwrite it?") });
    }

    void exportOverExistingFile()
    {
        for (const bool yes : { true, false }) {
            Fixture f(rowsWithNote(std::nullopt));
            const QString out = f.target(QStringLiteral("old.txt"));
            writeFile(out, "old content that is longer than nothing");
            f.ts.dialogs.fileNames.push_back(out);
            f.ts.dialogs.answers.push_back(yes ? MessageAnswer::Yes : MessageAnswer::No);

            part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();

            QCOMPARE(f.ts.dialogs.messages.size(), 1);
            const RecordedMessage& m = f.ts.dialogs.messages[0];
            QCOMPARE(m.text, QStringLiteral("File Exists. Overwrite it?"));
            QCOMPARE(m.icon, MessageIcon::Question);
            QCOMPARE(m.buttons, MessageButtons::YesNo);
            const QByteArray now = readAll(out);
            if (yes)
                QVERIFY(now.startsWith(QByteArray(f.main->windowTitle().toUtf8() + "\r\n\r\n")));
            else
                QCOMPARE(now, QByteArray("old content that is longer than nothing"));
        }
    }

    void exportCancelledWritesNothing()
    {
        Fixture f(rowsWithNote(std::nullopt));
        f.ts.dialogs.fileNames.push_back(std::nullopt);
        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
        QVERIFY(f.ts.dialogs.messages.isEmpty());
        QCOMPARE(QDir(f.book.dir()).entryList(QDir::Files),
            QStringList { QStringLiteral("orvane.mdb") });
    }

    void exportFailureIsReportedAndKeepsWhatWasThere()
    {
        Fixture f(rowsWithNote(std::nullopt));
        // A folder that does not exist cannot take the file.
        const QString missingFolder = f.target(QStringLiteral("no/such/folder/page.txt"));
        f.ts.dialogs.fileNames.push_back(missingFolder);
        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
        QCOMPARE(f.ts.dialogs.messages.size(), 1);
        QVERIFY(f.ts.dialogs.messages[0].text.contains(QDir::toNativeSeparators(missingFolder)));
        QCOMPARE(f.ts.dialogs.messages[0].icon, MessageIcon::Exclamation);
        QVERIFY(!QFile::exists(missingFolder));

        // A folder standing where the file should go is not a file to overwrite; it stays as it
        // was.
        f.ts.dialogs.clear();
        const QString folder = f.target(QStringLiteral("taken.txt"));
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/inside.txt"), "kept");
        f.ts.dialogs.fileNames.push_back(folder);
        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
        QCOMPARE(f.ts.dialogs.messages.size(), 1);
        QVERIFY(f.ts.dialogs.messages[0].text.startsWith(
            QStringLiteral("The page could not be saved")));
        QCOMPARE(readAll(folder + QStringLiteral("/inside.txt")), QByteArray("kept"));
        const QStringList leftovers = QDir(f.book.dir()).entryList(QDir::Files);
        QCOMPARE(leftovers, QStringList { QStringLiteral("orvane.mdb") });
    }

    // What no real disk gives on demand: the data is lost at the last close, or the rename fails.
    void lateFailureKeepsTheOldFile()
    {
        for (const bool atClose : { true, false }) {
            Fixture f(rowsWithNote(std::nullopt));
            const QString out = f.target(QStringLiteral("old.txt"));
            writeFile(out, "old content");
            FileCalls calls;
            if (atClose)
                calls.close = [](int fd) {
                    ::close(fd);
                    errno = EIO;
                    return -1;
                };
            else
                calls.rename = [](const char*, const char*) {
                    errno = EACCES;
                    return -1;
                };
            ScopedFileCalls failing(calls);
            f.ts.dialogs.fileNames.push_back(out);
            f.ts.dialogs.answers.push_back(MessageAnswer::Yes);
            part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
            QCOMPARE(f.ts.dialogs.messageTexts().value(1),
                QStringLiteral("The page could not be saved to ") + out + QStringLiteral(": ")
                    + (atClose ? QStringLiteral("Input/output error")
                               : QStringLiteral("Permission denied"))
                    + QStringLiteral(". Any earlier file there is unchanged."));
            QCOMPARE(readAll(out), QByteArray("old content"));
            QCOMPARE(QDir(f.book.dir()).entryList(QDir::Files | QDir::Hidden),
                QStringList({ QStringLiteral("old.txt"), QStringLiteral("orvane.mdb") }));
        }
    }

    void readProtectedFileCountsAsExisting()
    {
        Fixture f(rowsWithNote(std::nullopt));
        const QString out = f.target(QStringLiteral("locked.txt"));
        writeFile(out, "secret");
        QFile::setPermissions(out, QFileDevice::Permissions());
        f.ts.dialogs.fileNames.push_back(out);
        f.ts.dialogs.answers.push_back(MessageAnswer::No);
        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
        QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("File Exists. Overwrite it?") });
        QCOMPARE(readAll(out), QByteArray("secret"));
    }

    // A documents folder that is not there must not reach the dialog: it would propose
    // "Documents" as the file name.
    void saveDialogStartsInDocumentsElseHome()
    {
        const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
        QVERIFY(!QFileInfo::exists(documents));
        for (const bool present : { false, true }) {
            if (present)
                QVERIFY(QDir().mkpath(documents));
            Fixture f(rowsWithNote(std::nullopt));
            f.ts.dialogs.fileNames.push_back(std::nullopt);
            part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
            QCOMPARE(f.ts.dialogs.saveRequests.size(), 1);
            QCOMPARE(
                f.ts.dialogs.saveRequests[0].initialDir, present ? documents : QDir::homePath());
        }
        QVERIFY(QDir(documents).removeRecursively());
    }

    void theBookFileIsNeverReplaced()
    {
        Fixture f(rowsWithNote(QStringLiteral("kept note")));
        const QString book = f.main->data().databaseName();
        const QByteArray before = readAll(book);
        // Also when reached by another spelling of its path.
        f.ts.dialogs.fileNames.push_back(
            QFileInfo(book).absolutePath() + QStringLiteral("/./") + QFileInfo(book).fileName());
        f.ts.dialogs.answers.push_back(MessageAnswer::Yes);
        part<QAction>(*f.main, QStringLiteral("mnuFile_2"))->trigger();
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QDir::toNativeSeparators(QFileInfo(book).canonicalFilePath())
                + QStringLiteral(
                    " is the book Tessaly is reading. Please choose another file name.") });
        QCOMPARE(readAll(book), before);
    }

    // What the reader set in the print dialog reaches the printer.
    void printPageToPdf()
    {
        for (const PageOrientation orientation :
            { PageOrientation::Portrait, PageOrientation::Landscape }) {
            Fixture f(rowsWithNote(std::nullopt));
            f.ts.dialogs.printSetups.push_back(PrintSetup { 3, orientation, nullptr });
            part<QAction>(*f.main, QStringLiteral("mnuFile_0"))->trigger();
            QCOMPARE(f.ts.printer.files.size(), 1);
            QCOMPARE(f.ts.printer.copies, QList<int> { 3 });
            QCOMPARE(f.ts.printer.orientations, QList<PageOrientation> { orientation });
            const QStringList pages = pdfPages(f.ts.printer.files[0]);
            QCOMPARE(pages.size(), 1);
            QVERIFY2(pages[0].contains(QStringLiteral("The first section.")), qPrintable(pages[0]));
            QVERIFY2(pages[0].contains(QStringLiteral("Tessaly p.12")), qPrintable(pages[0]));
            // Named as the window names the page.
            QCOMPARE(
                pdfInfo(f.ts.printer.files[0], QStringLiteral("Title")), f.main->windowTitle());
            QVERIFY(f.main->windowTitle().startsWith(QStringLiteral("Tessaly - Section: Tessaly")));
            QVERIFY(f.ts.dialogs.messages.isEmpty());
        }
    }

    void printWindowAsItGoesToThePrinter()
    {
        InspectingPrinter printer;
        MainWindowHarness h;
        Services services { h.ts.dialogs, h.ts.clipboard, printer, h.ts.settings };
        h.path = h.book.write(rowsWithNote(std::nullopt), { QStringLiteral("Tessaly") });
        h.main = std::make_unique<FrmMain>(h.state, services);
        h.main->load(h.path);
        connectAll(*h.main, h.state, services);
        h.main->show();
        h.ts.dialogs.printSetups.push_back(PrintSetup {});
        part<QAction>(*h.main, QStringLiteral("mnuFile_0"))->trigger();

        QCOMPARE(printer.objectName, QStringLiteral("frmPrint"));
        QVERIFY(printer.frameless);
        QCOMPARE(printer.window, twipsRect(225, 525, 11400, 8775));
        QCOMPARE(printer.box, twipsRect(105, 105, 11250, 8100));
        QVERIFY(printer.scrollBarsOff);
        // Arial resolves to its metric twin where the real face is not installed.
        QVERIFY2(printer.fontFamily == QStringLiteral("Arial")
                || printer.fontFamily == QStringLiteral("Liberation Sans"),
            qPrintable(printer.fontFamily));
        QCOMPARE(printer.pointSize, 11.25);
        QVERIFY(printer.bold);
        QString expected = part<TextBox>(*h.main, QStringLiteral("txtMain"))->text()
            + QStringLiteral("\r\n\r\nTessaly p.12");
        QCOMPARE(printer.text, expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The window lives only for the one print.
        QTRY_VERIFY([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<FrmPrint*>(w))
                    return false;
            return true;
        }());
    }

    void printCancelledPrintsNothing()
    {
        Fixture f(rowsWithNote(std::nullopt));
        f.ts.dialogs.printSetups.push_back(std::nullopt);
        part<QAction>(*f.main, QStringLiteral("mnuFile_0"))->trigger();
        QVERIFY(f.ts.printer.files.isEmpty());
        QVERIFY(f.ts.dialogs.messages.isEmpty());
    }

    void longPageIsClipped()
    {
        std::vector<FixtureRow> rows;
        QString longBody;
        for (int w = 0; w < 400; ++w)
            longBody += QStringLiteral("word%1 ").arg(w);
        rows.push_back({ 1, 3, QStringLiteral("Tessaly"),
            QStringLiteral("Opening words ") + longBody, std::nullopt });
        rows.push_back({ 2, 3, std::nullopt,
            QStringLiteral("Trailing words ") + longBody + QStringLiteral(" lastword"),
            std::nullopt });
        rows.push_back({ 3, 4, std::nullopt, QStringLiteral("Third."), std::nullopt });
        Fixture f(rows);
        f.ts.dialogs.printSetups.push_back(PrintSetup {});
        part<QAction>(*f.main, QStringLiteral("mnuFile_0"))->trigger();
        QCOMPARE(f.ts.printer.files.size(), 1);
        const QString text = pdfText(f.ts.printer.files[0]);
        QVERIFY2(text.contains(QStringLiteral("Opening words")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("lastword")));
        QVERIFY(!text.contains(QStringLiteral("Tessaly p.")));
    }

    void copySelection()
    {
        Fixture f(rowsWithNote(std::nullopt));
        f.ts.clipboard.setText(QStringLiteral("before"));
        part<TextBox>(*f.main, QStringLiteral("txtMain"))->setSelection(4, 1);
        part<QAction>(*f.main, QStringLiteral("mnuEdit_0"))->trigger();
        QCOMPARE(f.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Please highlight some text first") });
        QCOMPARE(f.ts.dialogs.messages[0].icon, MessageIcon::Information);
        QCOMPARE(f.ts.clipboard.text(), QStringLiteral("before"));

        f.ts.dialogs.clear();
        part<TextBox>(*f.main, QStringLiteral("txtMain"))->setSelection(4, 5);
        part<QAction>(*f.main, QStringLiteral("mnuEdit_0"))->trigger();
        QVERIFY(f.ts.dialogs.messages.isEmpty());
        QCOMPARE(f.ts.clipboard.text(), QStringLiteral("first"));

        // Only the page pane counts.
        part<TextBox>(*f.main, QStringLiteral("txtMain"))->setSelection(0, 0);
        part<TextBox>(*f.main, QStringLiteral("txtNote"))->setSelection(0, 0);
        part<QAction>(*f.main, QStringLiteral("mnuEdit_0"))->trigger();
        QCOMPARE(f.ts.dialogs.messages.size(), 1);
    }

    // Copy with Reference: the selection, or without one the section at the caret, and the place
    // of the section it begins in.
    void copyWithReference_data()
    {
        QTest::addColumn<QString>("from"); // where the selection begins on the page
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<QString>("expected");
        const QString dash = QStringLiteral("\u2014 Tessaly, ");
        QTest::newRow("selection") << QStringLiteral("first") << 5 << false
                                   << QStringLiteral("first\r\n") + dash + u"p. 12, section 1";
        QTest::newRow("caret: the whole section, quoted")
            << QStringLiteral("3 speaks of wisdom") << 0 << true
            << QStringLiteral("> Section 3 speaks of wisdom.\r\n>\r\n> ") + dash
                + u"p. 13, section 3";
        QTest::newRow("one character counts as none")
            << QStringLiteral("Section 2") << 1 << false
            << QStringLiteral("Section 2 speaks of wisdom.\r\n") + dash + u"p. 12, section 2";
        QTest::newRow("across sections, quoted")
            << QStringLiteral("wisdom.\r\n\r\nSection 3") << 20 << true
            << QStringLiteral("> wisdom.\r\n>\r\n> Section 3\r\n>\r\n> ") + dash
                + u"p. 12, section 2";
    }
    void copyWithReference()
    {
        QFETCH(QString, from);
        QFETCH(int, length);
        QFETCH(bool, quoted);
        QFETCH(QString, expected);
        Fixture f(rowsWithNote(std::nullopt));
        QVERIFY(f.show());
        if (quoted) {
            // Chosen in Options, as the reader would.
            auto* options = openByMenu<FrmOptions>(*f.main, QStringLiteral("mnuTools_1"));
            QVERIFY(options);
            auto* format = part<QComboBox>(*options, QStringLiteral("cboReferenceFormat"));
            format->setCurrentIndex(1);
            Q_EMIT format->activated(1);
            QTest::mouseClick(
                part<QPushButton>(*options, QStringLiteral("cmdOptions_0")), Qt::LeftButton);
        }
        auto* pane = part<TextBox>(*f.main, QStringLiteral("txtMain"));
        const int at = int(pane->text().indexOf(from));
        QVERIFY(at >= 0);
        pane->setSelection(at, length);
        pane->setFocus();
        QTest::keyClick(f.main.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.ts.clipboard.text(), expected);
        QVERIFY(f.ts.dialogs.messages.isEmpty());
    }

    // Edit > Copy and the Temporary Window's Copy reach the desktop's clipboard with its line
    // ends: LF outside Windows, where a CR would show at the end of each line pasted.
    void copiesReachTheClipboardWithTheDesktopsLineEnds()
    {
        QtClipboard clipboard;
        MainWindowHarness h;
        Services services { h.ts.dialogs, clipboard, h.ts.printer, h.ts.settings };
        h.path = h.book.write(rowsWithNote(std::nullopt), { QStringLiteral("Tessaly") });
        h.main = std::make_unique<FrmMain>(h.state, services);
        h.main->load(h.path);
        connectAll(*h.main, h.state, services);
        h.main->show();
        auto* page = part<TextBox>(*h.main, QStringLiteral("txtMain"));
        const QString text = page->text();
        QVERIFY(text.startsWith(QStringLiteral("The first section.\r\n\r\nSection 2")));
#ifdef Q_OS_WIN
        const QString lineEnd = kCrLf;
#else
        const QString lineEnd = QStringLiteral("\n");
#endif
        const QString expected
            = QStringLiteral("first section.") + lineEnd + lineEnd + QStringLiteral("Section 2");

        page->setSelection(4, 27);
        part<QAction>(*h.main, QStringLiteral("mnuEdit_0"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);

        clipboard.setText(QString());
        auto* viewer = openByMenu<FrmTempWindow>(*h.main, QStringLiteral("mnuView_0"));
        QVERIFY(viewer);
        auto* box = viewer->findChild<TextBox*>(QStringLiteral("txtTempWindow"));
        box->setSelection(4, 27);
        QTest::mouseClick(
            viewer->findChild<QPushButton*>(QStringLiteral("cmdTemp_1")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QVERIFY(h.ts.dialogs.messages.isEmpty());
    }

    void exitClosesTheWindow()
    {
        Fixture f(rowsWithNote(std::nullopt));
        QSignalSpy closing(f.main.get(), &FrmMain::closing);
        part<QAction>(*f.main, QStringLiteral("mnuFile_4"))->trigger();
        QCOMPARE(closing.count(), 1);
        QVERIFY(!f.main->isVisible());
    }
};

QTEST_MAIN(TestExportPrint)
#include "test_export_print.moc"
