// The find box's and the query terms' history: what is offered, how it is kept and cleared.
#include "app/dispatch.h"
#include "settings/appstate.h"
#include "settings/settingsio.h"
#include "support/fixturebook.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/textbox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QtTest>
#include <memory>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

// Sections 1..20, two to a page; "lantern" in 6 and 14.
std::vector<FixtureRow> bookRows()
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= 20; ++id) {
        const QString body = id == 6 || id == 14 ? u"Section %1, a lantern."_s.arg(id)
                                                 : u"Section %1 body."_s.arg(id);
        rows.push_back({ id, (id + 1) / 2,
            id == 1 ? std::optional<QString>(u"Tessaly"_s) : std::nullopt, body, std::nullopt });
    }
    return rows;
}

struct Reader {
    TestServices ts;
    AppState state;
    FixtureBook book;
    std::unique_ptr<FrmMain> main;

    Reader()
    {
        main = std::make_unique<FrmMain>(state, ts.services);
        main->load(book.write(bookRows(), { u"Tessaly"_s }));
        connectAll(*main, state, ts.services);
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    QLineEdit* box() { return part<QLineEdit>(*main, u"txtFind"_s); }
    qint64 id() { return main->data().recordset().current().id; }
    QStringList& history() { return state.currentSettings.findHistory; }
    // The texts the box's pop-up would offer.
    QStringList offered()
    {
        auto* model = qobject_cast<QStringListModel*>(box()->completer()->model());
        return model ? model->stringList() : QStringList();
    }
    void find(const QString& text, const QString& button = u"cmdFind_0"_s)
    {
        box()->setText(text);
        QTest::mouseClick(part<QAbstractButton>(*main, button), Qt::LeftButton);
    }
};

} // namespace

class TestSearchHistory final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFindPutsItsTextFirst()
    {
        Reader r;
        QVERIFY(r.box()->completer());
        QCOMPARE(r.box()->completer()->completionMode(), QCompleter::PopupCompletion);
        r.find(u"  lantern "_s);
        QCOMPARE(r.history(), QStringList { u"lantern"_s });
        r.find(u"body"_s, u"cmdFind_2"_s); // First
        r.find(u"Section"_s, u"cmdFind_3"_s); // Last
        r.find(u"a"_s, u"cmdFind_1"_s); // Previous
        QCOMPARE(r.history(), (QStringList { u"a"_s, u"Section"_s, u"body"_s, u"lantern"_s }));
        QCOMPARE(r.offered(), r.history());

        // A repeat moves to the front, once; an empty box adds nothing.
        r.find(u"body"_s);
        r.find(QString());
        QCOMPARE(r.history(), (QStringList { u"body"_s, u"a"_s, u"Section"_s, u"lantern"_s }));
    }

    void twentyAreKept()
    {
        Reader r;
        for (int i = 1; i <= 21; ++i)
            r.find(u"text %1"_s.arg(i));
        QCOMPARE(r.history().size(), 20);
        QCOMPARE(r.history().first(), u"text 21"_s);
        QCOMPARE(r.history().last(), u"text 2"_s);
        QVERIFY(!r.history().contains(u"text 1"_s));
    }

    void typingAndEnterStillFind()
    {
        Reader r;
        r.box()->setFocus();
        QTest::keyClicks(r.box(), u"lantern"_s);
        QTest::keyClick(r.box(), Qt::Key_Return);
        QCOMPARE(r.id(), qint64(6));
        QCOMPARE(r.history(), QStringList { u"lantern"_s });
        QTest::keyClick(r.box(), Qt::Key_Return);
        QCOMPARE(r.id(), qint64(14));

        // Typed again on the first page, the text is offered in the pop-up; Enter there finds as
        // before.
        r.main->data().goToSection(1);
        r.box()->clear();
        QTest::keyClicks(r.box(), u"lantern"_s);
        QVERIFY(r.box()->completer()->popup()->isVisible());
        QTest::keyClick(r.box()->completer()->popup(), Qt::Key_Return);
        QVERIFY(!r.box()->completer()->popup()->isVisible());
        QCOMPARE(r.box()->text(), u"lantern"_s);
        QCOMPARE(r.id(), qint64(6));
        QTest::keyClick(r.box(), Qt::Key_Return);
        QCOMPARE(r.id(), qint64(14));
        QVERIFY(r.box()->hasFocus());
        QCOMPARE(r.history(), QStringList { u"lantern"_s });
    }

    void keptAcrossSettingsSaveAndLoad()
    {
        DisplaySettings d;
        for (int i = 1; i <= 20; ++i)
            rememberSearch(d.findHistory, u"find %1"_s.arg(i));
        rememberSearch(d.queryHistory, u"statute"_s);
        rememberSearch(d.queryHistory, u"feast"_s);
        MemorySettingsStore store;
        QVERIFY(saveSettings(store, d, kDefaultCommunityName, {}));
        const LoadedSettings loaded = loadSettings(store);
        QCOMPARE(loaded.display.findHistory, d.findHistory);
        QCOMPARE(loaded.display.queryHistory, (QStringList { u"feast"_s, u"statute"_s }));
        QCOMPARE(loaded.display, d);

        // A hand-edited file with gaps and repeats loses neither order nor a text.
        MemorySettingsStore edited;
        QVERIFY(saveSettings(edited, DisplaySettings {}, kDefaultCommunityName, {}));
        edited.write(kSettingsApp, kSettingsSection, u"FindHistory0"_s, u"one"_s);
        edited.write(kSettingsApp, kSettingsSection, u"FindHistory3"_s, u"two"_s);
        edited.write(kSettingsApp, kSettingsSection, u"FindHistory5"_s, u"one"_s);
        QCOMPARE(loadSettings(edited).display.findHistory, (QStringList { u"one"_s, u"two"_s }));
    }

    void optionsClearsBoth()
    {
        Reader r;
        r.find(u"lantern"_s);
        r.state.currentSettings.queryHistory = { u"statute"_s };
        auto* dialog = openByMenu<FrmOptions>(*r.main, u"mnuTools_1"_s);
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        auto* clear = dialog->findChild<QAbstractButton*>(u"cmdClearHistory"_s);
        QVERIFY(clear);
        QCOMPARE(clear->text(), u"Clear search &history"_s);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(r.history().isEmpty());
        QVERIFY(r.state.currentSettings.queryHistory.isEmpty());
        // Ok keeps them cleared.
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(u"cmdOptions_0"_s), Qt::LeftButton);
        QVERIFY(r.history().isEmpty());
        // The box offers nothing the next time a key is typed in it.
        r.box()->setFocus();
        QTest::keyClick(r.box(), Qt::Key_L);
        QVERIFY(r.offered().isEmpty());
    }
};

QTEST_MAIN(TestSearchHistory)
#include "test_searchhistory.moc"
