#include "platform/qtservices.h"
#include "support/testservices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;
using namespace tessaly;

namespace {

// Acts on the next modal dialog once it is up and active, like a reader would. A second modal
// dialog (an unexpected question) is rejected and counted. A dialog still up long after, or that
// never became active, is rejected too and marks the reader stuck: the test fails instead of
// hanging.
class Reader final : public QObject {
public:
    explicit Reader(std::function<void(QDialog&)> act)
        : m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, &Reader::poll);
        m_timer.start(10);
    }
    int dialogsSeen() const { return m_seen; }
    bool stuck() const { return m_stuck; }

private:
    static constexpr int kPatienceMs = 10000;

    void poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog != m_current) {
            m_current = dialog;
            m_acted = false;
            m_since.start();
            ++m_seen;
        }
        if (m_since.elapsed() > kPatienceMs) {
            m_stuck = true;
            dialog->reject();
            return;
        }
        if (m_acted || !dialog->isActiveWindow())
            return;
        m_acted = true;
        if (m_seen == 1)
            m_act(*dialog);
        else
            dialog->reject();
    }

    std::function<void(QDialog&)> m_act;
    QTimer m_timer;
    QPointer<QDialog> m_current;
    QElapsedTimer m_since;
    bool m_acted = false;
    bool m_stuck = false;
    int m_seen = 0;
};

template <typename T> T* child(QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        qWarning() << "no" << name << "in" << parent.objectName();
    return found;
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBoxShowsTitleIconAndButtons_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<QString>("expectedTitle");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<int>("expectedAnswer");

        QTest::newRow("notice") << QString() << int(MessageIcon::Information)
                                << int(MessageButtons::Ok) << int(QMessageBox::Ok) << u"Tessaly"_s
                                << int(QMessageBox::Information) << int(MessageAnswer::Ok);
        QTest::newRow("question no")
            << u"Export"_s << int(MessageIcon::Question) << int(MessageButtons::YesNo)
            << int(QMessageBox::No) << u"Export"_s << int(QMessageBox::Question)
            << int(MessageAnswer::No);
        QTest::newRow("question yes")
            << QString() << int(MessageIcon::Question) << int(MessageButtons::YesNo)
            << int(QMessageBox::Yes) << u"Tessaly"_s << int(QMessageBox::Question)
            << int(MessageAnswer::Yes);
        QTest::newRow("exclamation cancel")
            << QString() << int(MessageIcon::Exclamation) << int(MessageButtons::OkCancel)
            << int(QMessageBox::Cancel) << u"Tessaly"_s << int(QMessageBox::Warning)
            << int(MessageAnswer::Cancel);
        QTest::newRow("critical") << QString() << int(MessageIcon::Critical)
                                  << int(MessageButtons::Ok) << int(QMessageBox::Ok) << u"Tessaly"_s
                                  << int(QMessageBox::Critical) << int(MessageAnswer::Ok);
    }
    void messageBoxShowsTitleIconAndButtons()
    {
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(QString, expectedTitle);
        QFETCH(int, expectedIcon);
        QFETCH(int, expectedAnswer);

        QtDialogs dialogs;
        QString seenTitle, seenText;
        int seenIcon = -1;
        bool inDialog = false;
        QMessageBox::StandardButtons seenButtons;
        Reader reader([&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            seenTitle = box.windowTitle();
            seenText = box.text();
            seenIcon = box.icon();
            seenButtons = box.standardButtons();
            inDialog = dialogs.inCommonDialog();
            box.button(QMessageBox::StandardButton(press))->click();
        });
        const MessageAnswer answer = dialogs.message(
            u"Text of the box"_s, title, MessageIcon(icon), MessageButtons(buttons));
        QCOMPARE(int(answer), expectedAnswer);
        QCOMPARE(seenTitle, expectedTitle);
        QCOMPARE(seenText, u"Text of the box"_s);
        QCOMPARE(seenIcon, expectedIcon);
        QVERIFY(seenButtons.testFlag(QMessageBox::StandardButton(press)));
        QVERIFY(inDialog);
        QVERIFY(!dialogs.inCommonDialog());
        QCOMPARE(reader.dialogsSeen(), 1);
    }

    // The question about a note not saved: each of its three buttons answers for itself, and
    // neither Esc nor the close box ends it without a choice; only the program can (Cancel).
    void noteQuestionOffersThreeChoices_data()
    {
        QTest::addColumn<QString>("button"); // clicked; empty: Esc and close, then the program
        QTest::addColumn<int>("expected");
        QTest::newRow("Try Again") << u"cmdTryAgain"_s << int(MessageAnswer::TryAgain);
        QTest::newRow("Save to File") << u"cmdSaveToFile"_s << int(MessageAnswer::SaveToFile);
        QTest::newRow("Discard") << u"cmdDiscard"_s << int(MessageAnswer::Discard);
        QTest::newRow("closed by the program") << QString() << int(MessageAnswer::Cancel);
    }
    void noteQuestionOffersThreeChoices()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        QtDialogs dialogs;
        QStringList captions;
        QString defaultButton;
        QString title;
        bool stayedUp = false;
        Reader reader([&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            title = box.windowTitle();
            for (const QAbstractButton* b : box.buttons())
                captions << b->text();
            if (box.defaultButton())
                defaultButton = box.defaultButton()->objectName();
            if (!button.isEmpty()) {
                if (auto* b = child<QAbstractButton>(box, button))
                    b->click();
                return;
            }
            QTest::keyClick(&box, Qt::Key_Escape);
            box.close();
            stayedUp = box.isVisible();
            box.reject();
        });
        const MessageAnswer answer = dialogs.message(u"Your note on section 4 was not saved."_s,
            QString(), MessageIcon::Exclamation, MessageButtons::TryAgainSaveDiscard);
        QCOMPARE(int(answer), expected);
        captions.sort();
        QCOMPARE(captions, QStringList({ u"&Discard"_s, u"&Save to File..."_s, u"&Try Again"_s }));
        QCOMPARE(defaultButton, u"cmdTryAgain"_s);
        QCOMPARE(title, u"Tessaly"_s);
        QCOMPARE(stayedUp, button.isEmpty());
        QCOMPARE(reader.dialogsSeen(), 1);
        QVERIFY(!reader.stuck());
    }

    // The program asks about overwriting itself; the dialog must not ask a second time. The
    // reader types the name into the focused name box: a name put there by selectFile() would
    // not show while the box has the focus, and the dialog would then open the folder instead.
    void saveDialogTakesAnExistingFileWithoutAsking()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(u"page.txt"_s);
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QtDialogs dialogs;
        QStringList filters;
        QString title;
        Reader reader([&](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            filters = fd.nameFilters();
            title = fd.windowTitle();
            auto* name = child<QLineEdit>(fd, u"fileNameEdit"_s);
            auto* buttons = child<QDialogButtonBox>(fd, u"buttonBox"_s);
            if (!name || !buttons)
                return;
            name->selectAll();
            QTest::keyClicks(name, existing);
            buttons->button(QDialogButtonBox::Save)->click();
        });
        const auto chosen = dialogs.saveFileName(u"Text File (*.txt)|*.txt"_s, dir.path(),
            u"Save current page as text"_s, u"Tessaly page 3.txt"_s);
        QCOMPARE(chosen, std::optional<QString>(existing));
        QCOMPARE(filters, QStringList { u"Text File (*.txt)"_s });
        QCOMPARE(title, u"Save current page as text"_s);
        QTest::qWait(50);
        QCOMPARE(reader.dialogsSeen(), 1);
        QVERIFY(!reader.stuck());
    }

    // The dialog opens in the folder given with the name proposed in its name box, or an empty
    // box when there is none: Save then takes the proposed name there.
    void saveDialogProposesTheSuggestedName_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::newRow("a name") << u"Tessaly page 12.txt"_s;
        QTest::newRow("none") << QString();
    }

    void saveDialogProposesTheSuggestedName()
    {
        QFETCH(QString, suggested);
        QTemporaryDir dir;
        QtDialogs dialogs;
        QString shownName;
        QString shownFolder;
        Reader reader([&](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            auto* name = child<QLineEdit>(fd, u"fileNameEdit"_s);
            auto* buttons = child<QDialogButtonBox>(fd, u"buttonBox"_s);
            if (!name || !buttons)
                return;
            shownName = name->text();
            shownFolder = fd.directory().absolutePath();
            if (suggested.isEmpty())
                d.reject();
            else
                buttons->button(QDialogButtonBox::Save)->click();
        });
        const auto chosen
            = dialogs.saveFileName(u"Text File (*.txt)|*.txt"_s, dir.path(), u"Save"_s, suggested);
        QCOMPARE(shownName, suggested);
        QCOMPARE(shownFolder, QDir(dir.path()).absolutePath());
        QCOMPARE(chosen,
            suggested.isEmpty() ? std::nullopt : std::optional<QString>(dir.filePath(suggested)));
        QTest::qWait(50);
        QCOMPARE(reader.dialogsSeen(), 1);
        QVERIFY(!reader.stuck());
    }

    void saveDialogCancelled()
    {
        QtDialogs dialogs;
        Reader reader([](QDialog& d) { d.reject(); });
        QCOMPARE(dialogs.saveFileName(
                     u"Text File (*.txt)|*.txt|All (*.*)|*.*"_s, QString(), u"Save"_s, u"a.txt"_s),
            std::nullopt);
    }

    void colourDialog()
    {
        QtDialogs dialogs;
        {
            Reader reader([](QDialog& d) { d.reject(); });
            QCOMPARE(dialogs.chooseColor(QColor(1, 2, 3)), QColor(1, 2, 3));
        }
        {
            Reader reader([](QDialog& d) {
                static_cast<QColorDialog&>(d).setCurrentColor(QColor(200, 10, 20));
                d.accept();
            });
            QCOMPARE(dialogs.chooseColor(QColor(1, 2, 3)), QColor(200, 10, 20));
        }
    }

    void fontDialog()
    {
        QtDialogs dialogs;
        FontChoice current { u"DejaVu Sans"_s, 12, false, false };
        {
            Reader reader([](QDialog& d) { d.reject(); });
            QCOMPARE(dialogs.chooseFont(current).has_value(), false);
        }
        QFont seen;
        Reader reader([&seen](QDialog& d) {
            auto& fd = static_cast<QFontDialog&>(d);
            seen = fd.currentFont();
            QFont f(u"DejaVu Serif"_s);
            f.setPointSizeF(14);
            f.setBold(true);
            f.setItalic(true);
            fd.setCurrentFont(f);
            fd.accept();
        });
        const auto choice = dialogs.chooseFont(current);
        QVERIFY(choice);
        QCOMPARE(seen.family(), u"DejaVu Sans"_s);
        QCOMPARE(seen.pointSizeF(), 12.0);
        QCOMPARE(choice->name, u"DejaVu Serif"_s);
        QCOMPARE(choice->size, 14.0);
        QVERIFY(choice->bold);
        QVERIFY(choice->italic);
        QVERIFY(!reader.stuck());
    }

    // The stored default names a face the desktop only knows as an alias of another.
    void fontDialogOpensOnTheFaceInUse()
    {
        const QString inUse = QFontInfo(QFont(u"Times New Roman"_s)).family();
        QtDialogs dialogs;
        const FontChoice current { u"Times New Roman"_s, 12, true, false };
        QFont seen;
        {
            Reader reader([&seen](QDialog& d) {
                seen = static_cast<QFontDialog&>(d).currentFont();
                d.accept();
            });
            const auto untouched = dialogs.chooseFont(current);
            QVERIFY(untouched);
            QCOMPARE(seen.family(), inUse);
            QVERIFY(seen.bold());
            QCOMPARE(untouched->name, u"Times New Roman"_s);
            QCOMPARE(untouched->size, 12.0);
            QVERIFY(untouched->bold);
        }
        Reader reader([](QDialog& d) {
            static_cast<QFontDialog&>(d).setCurrentFont(QFont(u"DejaVu Sans"_s, 12));
            d.accept();
        });
        QCOMPARE(dialogs.chooseFont(current)->name, u"DejaVu Sans"_s);
    }

    // With the book's last page given, the dialog offers a range of pages and hands it back;
    // the next dialog without one prints as before.
    void printDialogOffersTheBooksPages()
    {
        QTemporaryDir dir;
        QtDialogs dialogs;
        bool pagesListShown = true;
        int maximum = 0;
        std::optional<PrintSetup> setup;
        {
            Reader reader([&](QDialog& d) {
                auto* printers = child<QComboBox>(d, u"printers"_s);
                auto* range = child<QRadioButton>(d, u"printRange"_s);
                auto* from = child<QSpinBox>(d, u"from"_s);
                auto* to = child<QSpinBox>(d, u"to"_s);
                if (!printers || !range || !from || !to)
                    return;
                printers->setCurrentIndex(printers->findText(u"Print to File (PDF)"_s));
                child<QLineEdit>(d, u"filename"_s)->setText(dir.filePath(u"range.pdf"_s));
                if (auto* pages = d.findChild<QWidget*>(u"pagesRadioButton"_s))
                    pagesListShown = pages->isVisibleTo(&d);
                else
                    pagesListShown = false;
                maximum = to->maximum();
                range->setChecked(true);
                from->setValue(3);
                to->setValue(7);
                d.accept();
            });
            setup = dialogs.printDialog(76);
            QVERIFY(!reader.stuck());
        }
        QVERIFY(setup);
        QCOMPARE(maximum, 76);
        QVERIFY(!pagesListShown);
        QCOMPARE(setup->fromPage, 3);
        QCOMPARE(setup->toPage, 7);

        Reader reader([](QDialog& d) { d.accept(); });
        const auto plain = dialogs.printDialog();
        QVERIFY(!reader.stuck());
        QVERIFY(plain);
        QCOMPARE(plain->fromPage, 0);
        QCOMPARE(plain->toPage, 0);
    }

    void printDialogCancelled()
    {
        QtDialogs dialogs;
        Reader reader([](QDialog& d) { d.reject(); });
        QCOMPARE(dialogs.printDialog(), std::nullopt);
        QVERIFY(!reader.stuck());
    }

    // What the reader sets in the dialog is the printer that prints, and the next dialog opens
    // on it.
    void printDialogHandsOverThePrinterItSetUp()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"page.pdf"_s);
        QtDialogs dialogs;
        std::optional<PrintSetup> setup;
        {
            Reader reader([&file](QDialog& d) {
                auto* printers = child<QComboBox>(d, u"printers"_s);
                auto* name = child<QLineEdit>(d, u"filename"_s);
                auto* copies = child<QSpinBox>(d, u"copies"_s);
                auto* grey = child<QRadioButton>(d, u"grayscale"_s);
                if (!printers || !name || !copies || !grey)
                    return;
                printers->setCurrentIndex(printers->findText(u"Print to File (PDF)"_s));
                name->setText(file);
                copies->setValue(2);
                grey->setChecked(true);
                d.accept();
            });
            setup = dialogs.printDialog();
            QVERIFY(!reader.stuck());
            QCOMPARE(reader.dialogsSeen(), 1);
        }
        QVERIFY(setup);
        QVERIFY(setup->printer);
        QCOMPARE(setup->copies, 2);
        QCOMPARE(setup->orientation, PageOrientation::Portrait);
        QCOMPARE(setup->printer->outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(setup->printer->outputFileName(), file);
        QCOMPARE(setup->printer->colorMode(), QPrinter::GrayScale);

        QLabel page(u"Wisdom crieth without"_s);
        QCOMPARE(QtPrinter().printPages(*setup, 1, [&page](int) -> QWidget& { return page; }),
            QString());
        QVERIFY(tessaly::test::pdfText(file).contains(u"Wisdom crieth without"_s));

        // As if turned in the dialog's page setup.
        setup->printer->setPageOrientation(QPageLayout::Landscape);
        QVERIFY(QFile::remove(file));
        QString shown;
        Reader reader([&shown](QDialog& d) {
            if (auto* name = child<QLineEdit>(d, u"filename"_s))
                shown = name->text();
            d.accept();
        });
        const auto next = dialogs.printDialog();
        QVERIFY(!reader.stuck());
        QCOMPARE(shown, file);
        QVERIFY(next);
        QCOMPARE(next->orientation, PageOrientation::Landscape);
        QCOMPARE(next->printer, setup->printer);
    }
};

QTEST_MAIN(TestQtDialogs)
#include "test_qtdialogs.moc"
