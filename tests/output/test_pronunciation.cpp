// Read Aloud's pronunciation list: how a sentence is rewritten for the voice, that the page
// still marks the book's own text, how Options edits the list and the settings keep it.
#include "app/dispatch.h"
#include "output/spokenform.h"
#include "platform/speech.h"
#include "settings/settingsio.h"
#include "support/mainwindowharness.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/pronunciationeditor.h"
#include "view/textbox.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

using List = QList<Pronunciation>;

// A voice that records what it is given; finish() speaks the last text to its end.
class RecordingSpeech final : public Speech {
public:
    QStringList said;

    QString unavailableReason() const override { return {}; }
    void say(const QString& text) override { said << text; }
    void stop() override { }
    QStringList voices() override { return {}; }
    void setVoice(const QString&) override { }
    void setRate(double) override { }
    void finish()
    {
        Q_EMIT stateChanged(State::Speaking, QString());
        Q_EMIT stateChanged(State::Ready, QString());
    }
};

const Pronunciation kBahaullah { QStringLiteral("Bah\u00e1'u'll\u00e1h"),
    QStringLiteral("Ba-haa-oo-laa") };

} // namespace

Q_DECLARE_METATYPE(List)

class TestPronunciation final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spokenForm_data()
    {
        QTest::addColumn<List>("list");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("spoken");
        const List one { kBahaullah };
        QTest::newRow("the book's spelling")
            << one << QStringLiteral("Praised be Bah\u00e1\u2019u\u2019ll\u00e1h!")
            << QStringLiteral("Praised be Ba-haa-oo-laa!");
        QTest::newRow("accents and apostrophes aside")
            << List { { QStringLiteral("Bahaullah"), QStringLiteral("Ba-haa-oo-laa") } }
            << QStringLiteral("BAH\u00c1\u2019U\u2019LL\u00c1H spoke.")
            << QStringLiteral("Ba-haa-oo-laa spoke.");
        QTest::newRow("decomposed accents go with their letters")
            << one << QStringLiteral("Baha\u0301\u2019u\u2019lla\u0301h.")
            << QStringLiteral("Ba-haa-oo-laa.");
        QTest::newRow("a possessive keeps its ending")
            << one << QStringLiteral("Bah\u00e1\u2019u\u2019ll\u00e1h\u2019s Word")
            << QStringLiteral("Ba-haa-oo-laa\u2019s Word");
        QTest::newRow("whole words only")
            << List { { QStringLiteral("Baha"), QStringLiteral("Ba-haa") } }
            << QStringLiteral("Bah\u00e1\u2019u\u2019ll\u00e1h and Bah\u00e1, Bahai")
            << QStringLiteral("Bah\u00e1\u2019u\u2019ll\u00e1h and Ba-haa, Bahai");
        QTest::newRow("a name's part before an apostrophe is no word")
            << List { { QStringLiteral("ullah"), QStringLiteral("oo-laa") } }
            << QStringLiteral("Bahá’u’lláh") << QStringLiteral("Bahá’u’lláh");
        QTest::newRow("every time it stands")
            << List { { QStringLiteral("Baha"), QStringLiteral("Ba-haa") } }
            << QStringLiteral("Bah\u00e1 Bah\u00e1") << QStringLiteral("Ba-haa Ba-haa");
        QTest::newRow("the longer of two at one place")
            << List { { QStringLiteral("Shoghi"), QStringLiteral("Sho-ghee") },
                   { QStringLiteral("Shoghi Effendi"), QStringLiteral("Sho-ghee Ef-fen-dee") } }
            << QStringLiteral("Shoghi Effendi wrote; Shoghi read.")
            << QStringLiteral("Sho-ghee Ef-fen-dee wrote; Sho-ghee read.");
        QTest::newRow("the first of two that overlap")
            << List { { QStringLiteral("Baha"), QStringLiteral("Ba-haa") },
                   { QStringLiteral("Abdu'l-Baha"), QStringLiteral("Ab-dol-ba-haa") } }
            << QStringLiteral("\u2019Abdu\u2019l-Bah\u00e1 and Bah\u00e1")
            << QStringLiteral("\u2019Ab-dol-ba-haa and Ba-haa");
        QTest::newRow("a letter folded to two is matched whole")
            << List { { QStringLiteral("Strasse"), QStringLiteral("Shtrah-seh") },
                   { QStringLiteral("s"), QStringLiteral("ess") } }
            << QStringLiteral("Stra\u00dfe s") << QStringLiteral("Shtrah-seh ess");
        QTest::newRow("nothing to say for it")
            << List { { QStringLiteral("(sic)"), QString() } } << QStringLiteral("Thus (sic) it")
            << QStringLiteral("Thus  it");
        QTest::newRow("nothing matches")
            << one << QStringLiteral("A plain sentence.") << QStringLiteral("A plain sentence.");
        QTest::newRow("a blank written form matches nothing")
            << List { { QStringLiteral("  "), QStringLiteral("x") } } << QStringLiteral("a b")
            << QStringLiteral("a b");
    }
    void spokenForm()
    {
        QFETCH(List, list);
        QFETCH(QString, sentence);
        QFETCH(QString, spoken);
        QCOMPARE(tessaly::spokenForm(sentence, list), spoken);
    }

    // The voice is given the pronunciation; the page marks the book's own spelling.
    void readAloudSaysItAndMarksTheBooksText()
    {
        MainWindowHarness h;
        RecordingSpeech speech;
        h.ts.services.speech = &speech;
        h.state.currentSettings.pronunciations = { kBahaullah };
        const QString first = QStringLiteral("Bah\u00e1\u2019u\u2019ll\u00e1h is praised.");
        h.open({ { 1, 1, std::nullopt, first + QStringLiteral(" Then more."), std::nullopt } });
        connectAll(*h.main, h.state, h.ts.services);
        QVERIFY(h.show());
        part<QAction>(*h.main, QStringLiteral("mnuReadAloud"))->trigger();
        QCOMPARE(speech.said, QStringList { QStringLiteral("Ba-haa-oo-laa is praised.") });
        auto* page = part<TextBox>(*h.main, QStringLiteral("txtMain"));
        QCOMPARE(page->selText(), first);
        speech.finish();
        QCOMPARE(speech.said.last(), QStringLiteral("Then more."));
    }

    // Options edits the list; Ok keeps it, Cancel leaves the one before.
    void optionsEditTheList()
    {
        MainWindowHarness h;
        h.state.currentSettings.pronunciations = { kBahaullah };
        h.openSampleLike();
        connectAll(*h.main, h.state, h.ts.services);
        QVERIFY(h.show());
        for (const bool ok : { false, true }) {
            auto* options = openByMenu<FrmOptions>(*h.main, QStringLiteral("mnuTools_1"));
            QVERIFY(options);
            QVERIFY(QTest::qWaitForWindowActive(options));
            QTest::mouseClick(
                part<QPushButton>(*options, QStringLiteral("cmdPronunciations")), Qt::LeftButton);
            auto* names = options->findChild<QDialog*>(QStringLiteral("frmPronunciations"));
            QVERIFY(names);
            QVERIFY(QTest::qWaitForWindowActive(names));
            auto* table = part<QTableWidget>(*names, QStringLiteral("lstPronunciations"));
            QCOMPARE(table->rowCount(), 1);
            QCOMPARE(table->item(0, 0)->text(), kBahaullah.written);
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("written as"));
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("spoken as"));
            QTest::mouseClick(
                part<QPushButton>(*names, QStringLiteral("cmdAddPronunciation")), Qt::LeftButton);
            QCOMPARE(table->rowCount(), 2);
            table->item(1, 0)->setText(QStringLiteral("Shoghi Effendi"));
            table->item(1, 1)->setText(QStringLiteral("Sho-ghee Ef-fen-dee"));
            // The first goes; a row left without a written form is no pronunciation.
            table->setCurrentCell(0, 0);
            QTest::mouseClick(part<QPushButton>(*names, QStringLiteral("cmdRemovePronunciation")),
                Qt::LeftButton);
            QTest::mouseClick(
                part<QPushButton>(*names, QStringLiteral("cmdAddPronunciation")), Qt::LeftButton);
            // Closing the list is no move away from Options.
            QTest::mouseClick(
                part<QPushButton>(*names, QStringLiteral("cmdClose")), Qt::LeftButton);
            QTRY_VERIFY(!options->findChild<QDialog*>(QStringLiteral("frmPronunciations")));
            QVERIFY(options->isVisible());
            QTest::mouseClick(
                part<QPushButton>(
                    *options, ok ? QStringLiteral("cmdOptions_0") : QStringLiteral("cmdOptions_1")),
                Qt::LeftButton);
            const List expected = ok ? List { { QStringLiteral("Shoghi Effendi"),
                                      QStringLiteral("Sho-ghee Ef-fen-dee") } }
                                     : List { kBahaullah };
            QCOMPARE(h.state.currentSettings.pronunciations, expected);
        }
    }

    // The settings keep the list in order; a shorter one saved later leaves nothing of the
    // longer behind, and a blank written form in a hand-edited file ends the list.
    void settingsKeepTheList()
    {
        MemorySettingsStore store;
        DisplaySettings d;
        d.pronunciations = { kBahaullah,
            { QStringLiteral("Shoghi Effendi"), QStringLiteral("Sho-ghee Ef-fen-dee") },
            { QStringLiteral("\u02bbAbdu\u2019l-Bah\u00e1"), QString() } };
        QVERIFY(saveSettings(store, d, kDefaultCommunityName, {}));
        QCOMPARE(loadSettings(store).display.pronunciations, d.pronunciations);

        d.pronunciations.removeFirst();
        QVERIFY(saveSettings(store, d, kDefaultCommunityName, {}));
        QCOMPARE(loadSettings(store).display.pronunciations, d.pronunciations);

        store.write(kSettingsApp, kSettingsSection, QStringLiteral("PronunciationWritten0"),
            QStringLiteral("   "));
        QCOMPARE(loadSettings(store).display.pronunciations, List());
    }
};

QTEST_MAIN(TestPronunciation)
#include "test_pronunciation.moc"
