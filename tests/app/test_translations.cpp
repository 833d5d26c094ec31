// Every text the reader sees goes through the translator; Qt's own dialogs and the program's own
// translation are loaded for the reader's language.
#include "app/dispatch.h"
#include "app/frmsplash.h"
#include "base/translations.h"
#include "feast/feastcalendar.h"
#include "feast/frmfeast.h"
#include "feast/frmfeastselect.h"
#include "match/criterion.h"
#include "output/frmprint.h"
#include "support/mainwindowharness.h"
#include "support/prerequisite.h"
#include "support/windowpart.h"
#include "view/datacontrolbar.h"
#include "view/findbar.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <functional>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kOpen = QStringLiteral("\u27e6");
const QString kClose = QStringLiteral("\u27e7");

// A translation into a language of brackets: every text it is asked for comes back as ⟦text⟧,
// so a text on the screen without them was never asked for.
class BracketTranslator final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        if (source == nullptr || *source == '\0')
            return QString();
        return kOpen + QString::fromUtf8(source) + kClose;
    }
};

struct Installed {
    explicit Installed(QTranslator& t)
        : translator(t)
    {
        QCoreApplication::installTranslator(&translator);
    }
    ~Installed() { QCoreApplication::removeTranslator(&translator); }
    QTranslator& translator;
};

struct Seen {
    QString where;
    QString text;
};

QString nameOf(const QObject* o)
{
    const QString name = o->objectName();
    return QString::fromLatin1(o->metaObject()->className())
        + (name.isEmpty() ? QString() : u' ' + name);
}

// The texts of a window that a reader can see or hear: titles, captions, items, tool tips,
// accessible names and descriptions. Hidden controls too when `hiddenToo` (the steps of the
// wizard that are not shown yet).
QList<Seen> textsOf(QWidget& window, bool hiddenToo = false)
{
    QList<Seen> out;
    const auto add = [&out](const QObject* o, const char* what, const QString& text) {
        if (!text.trimmed().isEmpty())
            out << Seen { nameOf(o) + u'.' + QLatin1String(what), text };
    };
    add(&window, "windowTitle", window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (w != &window && (w->isWindow() || (!hiddenToo && !w->isVisibleTo(&window))))
            continue; // another window, looked at when it is open; or not there to be seen
        add(w, "toolTip", w->toolTip());
        add(w, "accessibleName", w->accessibleName());
        add(w, "accessibleDescription", w->accessibleDescription());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, "text", b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, "text", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, "title", g->title());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                add(w, "item", c->itemText(i));
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i)
                add(w, "item", l->item(i)->text());
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            for (int c = 0; c < v->model()->columnCount(); ++c)
                add(w, "header", v->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    for (const QAction* a : window.findChildren<QAction*>()) {
        if (a->isSeparator())
            continue;
        add(a, "text", a->text());
        add(a, "toolTip", a->toolTip());
    }
    return out;
}

// What is not the program's own text: numbers (pages, sections per page, how many writings),
// the book's heading titles, which the section list shows as the book has them, and the book's
// text a highlight quotes.
bool notTheProgramsText(const Seen& s)
{
    static const QRegularExpression number(QStringLiteral("^[\\d\\s]+$"));
    return number.match(s.text).hasMatch()
        || s.where.startsWith(QStringLiteral("QComboBox cmbGoto."))
        || s.where.startsWith(QStringLiteral("QLabel lblHighlightQuote."));
}

QStringList untranslated(const QList<Seen>& texts)
{
    QStringList out;
    for (const Seen& s : texts) {
        if (!s.text.startsWith(kOpen) && !notTheProgramsText(s))
            out << s.where + QStringLiteral(": \"") + s.text + u'"';
    }
    return out;
}

using Open = std::function<QWidget*(MainWindowHarness&)>;

QWidget* byMenu(MainWindowHarness& h, const char* action, const char* window)
{
    part<QAction>(*h.main, QString::fromLatin1(action))->trigger();
    return h.main->findChild<QWidget*>(QString::fromLatin1(window));
}

} // namespace

Q_DECLARE_METATYPE(Open)

class TestTranslations final : public QObject {
    Q_OBJECT

    struct Reading : MainWindowHarness {
        Reading()
        {
            fillFeastTable(state);
            openSampleLike();
            connectAll(*main, state, ts.services);
        }
    };

private Q_SLOTS:
    void everyTextOfEveryWindowIsTranslated_data()
    {
        QTest::addColumn<Open>("open");
        QTest::newRow("main window and its menus")
            << Open([](MainWindowHarness& h) -> QWidget* { return h.main.get(); });
        const std::array<std::array<const char*, 3>, 11> byMenus { {
            { "options", "mnuTools_1", "frmoptions" },
            { "go to page", "mnuTools_4", "frmGoto" },
            { "note search", "mnuTools_3", "frmNoteSearch" },
            { "headers index", "mnuView_1", "frmHeaders" },
            { "all matches", "mnuAllMatches", "frmAllMatches" },
            { "text viewer", "mnuView_0", "frmTempWindow" },
            { "add bookmark", "mnuBookMark_0", "frmAddBookMark" },
            { "edit bookmarks", "mnuBookMark_1", "frmBookMark" },
            { "about", "mnuHelp", "frmAbout" },
            { "all notes", "mnuAllNotes", "frmAllNotes" },
            { "feast wizard, every step", "mnuTools_6", "frmFeast" },
        } };
        for (const auto& [row, action, window] : byMenus) {
            QTest::newRow(row) << Open([action = action, window = window](MainWindowHarness& h) {
                return byMenu(h, action, window);
            });
        }
        QTest::newRow("highlight colours") << Open([](MainWindowHarness& h) {
            return byMenu(h, "mnuHighlightColours", "frmHighlightColours");
        });
        QTest::newRow("highlight") << Open([](MainWindowHarness& h) -> QWidget* {
            h.main->pageView().pane().setSelection(0, 4);
            part<QAction>(*h.main, QStringLiteral("mnuHighlight"))->trigger();
            h.main->pageView().pane().setSelection(1, 0);
            return byMenu(h, "mnuEditHighlight", "frmHighlight");
        });
        QTest::newRow("query") << Open([](MainWindowHarness& h) -> QWidget* {
            part<QPushButton>(*h.main, QStringLiteral("cmdQuery_0"))->click();
            return h.main->findChild<QWidget*>(QStringLiteral("frmQuery"));
        });
        QTest::newRow("feast selection") << Open([](MainWindowHarness& h) -> QWidget* {
            auto* w = static_cast<FrmFeast*>(byMenu(h, "mnuTools_6", "frmFeast"));
            w->communityNameBox->setText(QStringLiteral("Orvane"));
            for (int step = 0; step < 3; ++step)
                w->nextButtons[std::size_t(step)]->click();
            w->themeBox->setText(QStringLiteral("body"));
            w->nextButtons[3]->click();
            return w->selectionWindow();
        });
    }

    void everyTextOfEveryWindowIsTranslated()
    {
        QFETCH(Open, open);
        BracketTranslator brackets;
        Installed installed(brackets);
        Reading h;
        QVERIFY(h.show());
        QWidget* w = open(h);
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        const QList<Seen> texts = textsOf(*w, qobject_cast<FrmFeast*>(w) != nullptr);
        QVERIFY(texts.size() > 2);
        const QStringList missed = untranslated(texts);
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u'\n')));
    }

    // The windows built outside the menus: the splash window and the print window.
    void splashAndPrintWindowsAreTranslated()
    {
        BracketTranslator brackets;
        Installed installed(brackets);
        FrmSplash splash;
        FrmPrint print;
        const QStringList missed = untranslated(textsOf(splash) + textsOf(print));
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u'\n')));
        QCOMPARE(splash.title->text(), kOpen + QStringLiteral("Tessaly") + kClose);
    }

    // Messages, their titles and what the save dialog is asked for come through it too, those
    // assembled from parts among them.
    void messagesAndDialogRequestsAreTranslated()
    {
        BracketTranslator brackets;
        Installed installed(brackets);
        Reading h;
        QVERIFY(h.show());
        ScriptedDialogs& dialogs = h.ts.dialogs;
        FrmMain& m = *h.main;

        part<QAbstractButton>(m, QStringLiteral("cmdFind_0"))->click(); // nothing to find
        part<QAction>(m, QStringLiteral("mnuEdit_0"))->trigger(); // nothing selected to copy
        part<QAction>(m, QStringLiteral("mnuFile_2"))->trigger(); // export: the save dialog
        part<QAction>(m, QStringLiteral("mnuBookMark_1"))->trigger(); // no bookmarks to edit
        byMenu(h, "mnuTools_4", "frmGoto");
        part<QComboBox>(m, QStringLiteral("cmbPage"))->setEditText(QStringLiteral("0"));
        part<QPushButton>(m, QStringLiteral("cmdGoto_0"))->click();
        auto* feast = static_cast<FrmFeast*>(byMenu(h, "mnuTools_6", "frmFeast"));
        feast->communityNameBox->setText(QStringLiteral("Orvane"));
        for (int step = 0; step < 3; ++step)
            feast->nextButtons[std::size_t(step)]->click();
        feast->themeBox->setText(QStringLiteral("nowhere in the book"));
        feast->nextButtons[3]->click(); // no section holds it
        feast->themeBox->setText(QStringLiteral("Section 7 body"));
        dialogs.answers.push_back(MessageAnswer::No);
        feast->cmbNumber->setCurrentIndex(4);
        feast->nextButtons[3]->click(); // fewer found than asked for

        QVERIFY(dialogs.messages.size() >= 6);
        QStringList missed;
        for (const RecordedMessage& message : dialogs.messages) {
            if (!message.text.startsWith(kOpen))
                missed << QStringLiteral("message: ") + message.text;
            if (!message.title.isEmpty() && !message.title.startsWith(kOpen))
                missed << QStringLiteral("title: ") + message.title;
        }
        QCOMPARE(dialogs.saveRequests.size(), 1);
        const ScriptedDialogs::SaveRequest& save = dialogs.saveRequests.first();
        QVERIFY2(save.title.startsWith(kOpen), qPrintable(save.title));
        QVERIFY2(save.suggestedName.startsWith(kOpen), qPrintable(save.suggestedName));
        // Only the description is the reader's; the pattern after the bar is the dialog's.
        QCOMPARE(save.filter, kOpen + QStringLiteral("Text File (*.txt)") + kClose + u"|*.txt");
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u'\n')));
    }

    // Without a translator the texts are the source texts, also where they are made of parts.
    void withoutTranslatorTheSourceTextsShow()
    {
        Reading h;
        QVERIFY(h.show());
        FrmMain& m = *h.main;
        QCOMPARE(m.windowTitle(), QStringLiteral("Tessaly - Section: Tessaly  pp.1-2"));
        QCOMPARE(part<TextBox>(m, QStringLiteral("txtMain"))->accessibleDescription(),
            QStringLiteral("Section: Tessaly  pp.1-2"));
        QCOMPARE(part<TextBox>(m, QStringLiteral("txtNote"))->toolTip(),
            QStringLiteral("The note on section 1, page 1"));
        QCOMPARE(part<QAbstractButton>(m, QStringLiteral("cmdFirst"))->accessibleName(),
            QStringLiteral("First section"));

        // Two sections a page from section 3 on: pages 1 and 2, no heading of its own.
        part<QAction>(m, QStringLiteral("mnuPara_2"))->trigger();
        QVERIFY(m.data().recordset().findFirst(Criterion::equals(Field::ID, 4)));
        QCOMPARE(m.windowTitle(), QStringLiteral("Tessaly  pp.1-2"));

        auto* options = static_cast<QWidget*>(byMenu(h, "mnuTools_1", "frmoptions"));
        QVERIFY(options);
        QCOMPARE(part<QPushButton>(*options, QStringLiteral("cmdTheme_3"))->accessibleName(),
            QStringLiteral("Night reading theme"));
        options->close();

        m.findBar().setText(QStringLiteral("body"));
        QWidget* matches = byMenu(h, "mnuAllMatches", "frmAllMatches");
        QVERIFY(matches);
        QTRY_COMPARE(part<QLabel>(*matches, QStringLiteral("lblCount"))->text(),
            QStringLiteral("200 matches in 200 sections"));
        matches->close();

        QWidget* headers = byMenu(h, "mnuView_1", "frmHeaders");
        QVERIFY(headers);
        QVERIFY2(headers->windowTitle().startsWith(
                     QStringLiteral("All headers from current page onward (")),
            qPrintable(headers->windowTitle()));
        QCOMPARE(part<QListWidget>(*headers, QStringLiteral("lstAll"))->item(0)->text(),
            QStringLiteral(" Page: 1  Section 4 body...."));
        headers->close();

        auto* feast = static_cast<FrmFeast*>(byMenu(h, "mnuTools_6", "frmFeast"));
        QCOMPARE(feast->cmbFeastname->itemText(0), QStringLiteral("Splendor (March 21)"));
        QCOMPARE(part<QLabel>(*feast, QStringLiteral("lblStepNumber"))->text(),
            QStringLiteral("1 of 5"));
    }

    // A translation of the program's own dropped beside it is found and read for its language.
    void theProgramsOwnTranslationIsLoaded()
    {
        const QString lrelease = QStringLiteral(TESSALY_LRELEASE);
        if (!QFileInfo(lrelease).isExecutable())
            SKIP_OR_FAIL_IN_CI("lrelease (qt6-l10n-tools) is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ts = dir.filePath(QStringLiteral("tessaly_de.ts"));
        QFile file(ts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
            "<TS version=\"2.1\" language=\"de_DE\"><context><name>tessaly::ReadingMenus</name>\n"
            "<message><source>&amp;File</source><translation>&amp;Datei</translation>"
            "</message></context></TS>\n");
        file.close();
        QProcess run;
        run.start(lrelease, { QStringLiteral("-silent"), ts });
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);

        const LoadedTranslations loaded
            = installTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany),
                { dir.filePath(QStringLiteral("absent")), dir.path() });
        const auto removeAll = qScopeGuard([&loaded] {
            for (QTranslator* t : loaded.translators) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        });
        QVERIFY2(loaded.files.contains(QStringLiteral("tessaly_de.qm")),
            qPrintable(loaded.files.join(u' ')));
        Reading h;
        QCOMPARE(
            part<QMenu>(*h.main, QStringLiteral("mnuMain_0"))->title(), QStringLiteral("&Datei"));
        // What it does not translate stays as it was.
        QCOMPARE(
            part<QMenu>(*h.main, QStringLiteral("mnuMain_1"))->title(), QStringLiteral("&Edit"));
    }

    // Every count is one phrase with the plural forms of the translation's language: Polish has
    // three (one, a few: 2-4, 22-24, ..., and many: 5-21, 25-31, ...), chosen by the count.
    void countsTakeEachFormOfALanguageWithThree()
    {
        const QString lrelease = QStringLiteral(TESSALY_LRELEASE);
        if (!QFileInfo(lrelease).isExecutable())
            SKIP_OR_FAIL_IN_CI("lrelease (qt6-l10n-tools) is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ts = dir.filePath(QStringLiteral("tessaly_pl.ts"));
        QFile file(ts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const auto forms = [](const char* one, const char* few, const char* many) -> QByteArray {
            return QByteArray("<translation><numerusform>") + one + "</numerusform><numerusform>"
                + few + "</numerusform><numerusform>" + many + "</numerusform></translation>";
        };
        file.write(QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                              "<TS version=\"2.1\" language=\"pl_PL\">"
                              "<context><name>tessaly::DataControlBar</name>"
                              "<message numerus=\"yes\"><source>Query: %n section</source>"
                              "<comment>one section</comment>")
            + forms("Zapytanie: %n sekcja", "-", "-")
            + "</message><message numerus=\"yes\"><source>Query: %n sections</source>"
              "<comment>more sections than one</comment>"
            + forms("Zapytanie: %n sekcja", "Zapytanie: %n sekcje", "Zapytanie: %n sekcji")
            + "</message><message><source>Previous section</source>"
              "<translation>Poprzednia sekcja</translation></message></context>"
              "<context><name>tessaly::FrmAllMatches</name>"
              "<message numerus=\"yes\"><source>%Ln matches %1</source>"
              "<comment>more hits than one; %1 says in how many sections (\"in %Ln "
              "sections\")</comment>"
            + forms("%Ln trafienie %1", "%Ln trafienia %1", "%Ln trafie\u0144 %1")
            + "</message><message numerus=\"yes\"><source>in %Ln sections</source>"
              "<comment>where the hits lie: more sections than one</comment>"
            + forms("w %Ln sekcji", "w %Ln sekcjach", "w %Ln sekcjach")
            + "</message></context></TS>\n");
        file.close();
        QProcess run;
        run.start(lrelease, { QStringLiteral("-silent"), ts });
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        const LoadedTranslations loaded
            = installTranslations(*qApp, QLocale(QLocale::Polish, QLocale::Poland), { dir.path() });
        const auto removeAll = qScopeGuard([&loaded] {
            for (QTranslator* t : loaded.translators) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        });
        QVERIFY2(loaded.files.contains(QStringLiteral("tessaly_pl.qm")),
            qPrintable(loaded.files.join(u' ')));

        DataControlBar bar(QStringLiteral("Click to move around"));
        auto* caption = part<QLabel>(bar, QStringLiteral("lblCaption"));
        const QList<std::pair<int, QString>> counts { { 1, QStringLiteral("sekcja") },
            { 2, QStringLiteral("sekcje") }, { 4, QStringLiteral("sekcje") },
            { 5, QStringLiteral("sekcji") }, { 12, QStringLiteral("sekcji") },
            { 21, QStringLiteral("sekcji") }, { 22, QStringLiteral("sekcje") },
            { 104, QStringLiteral("sekcje") }, { 111, QStringLiteral("sekcji") } };
        for (const auto& [n, word] : counts) {
            bar.showQuery(n);
            QCOMPARE(caption->text(), QStringLiteral("Zapytanie: %1 %2").arg(n).arg(word));
        }
        QCOMPARE(part<QAbstractButton>(bar, QStringLiteral("cmdPrevious"))->accessibleName(),
            QStringLiteral("Poprzednia sekcja"));

        // Two counts in one line, each in its own form.
        Reading h;
        h.main->findBar().setText(QStringLiteral("body"));
        QWidget* matches = byMenu(h, "mnuAllMatches", "frmAllMatches");
        QVERIFY(matches);
        QTRY_COMPARE(part<QLabel>(*matches, QStringLiteral("lblCount"))->text(),
            QStringLiteral("200 trafie\u0144 w 200 sekcjach"));
        matches->close();
    }

    // Qt's own translation for the reader's language: the standard buttons speak it.
    void qtsOwnDialogsSpeakTheReadersLanguage()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm")))
            SKIP_OR_FAIL_IN_CI("Qt's German translation is not installed (qt6-translations-l10n)");
        const LoadedTranslations loaded
            = installTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany), {});
        const auto removeAll = qScopeGuard([&loaded] {
            for (QTranslator* t : loaded.translators) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        });
        QCOMPARE(loaded.files, QStringList { QStringLiteral("qt_de.qm") });
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tessaly"), QStringLiteral("?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    // A language nobody translated into loads nothing and says nothing.
    void aLanguageWithoutFilesLoadsNothing()
    {
        QTemporaryDir dir;
        const LoadedTranslations loaded
            = installTranslations(*qApp, QLocale(QLocale::Swahili, QLocale::Kenya), { dir.path() });
        QVERIFY(loaded.files.isEmpty());
        QVERIFY(loaded.translators.isEmpty());
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
