#include "app/dispatch.h"
#include "platform/qtspeech.h"
#include "platform/speech.h"
#include "reading/sentences.h"
#include "support/mainwindowharness.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A voice the test drives: it records what it was asked to say and tells the states it is told.
class FakeSpeech final : public Speech {
public:
    QString reason;
    QStringList said;
    int stops = 0;
    QString voice;
    double rate = 0;

    QString startFailure;

    QString unavailableReason() const override { return reason; }
    QString prepare() override
    {
        if (!startFailure.isEmpty())
            reason = startFailure;
        return reason;
    }
    void say(const QString& text) override { said << text; }
    void stop() override { ++stops; }
    QStringList voices() override { return { QStringLiteral("one"), QStringLiteral("two") }; }
    void setVoice(const QString& name) override { voice = name; }
    void setRate(double r) override { rate = r; }

    // The engine speaks the last text through to its end.
    void finish()
    {
        Q_EMIT stateChanged(State::Speaking, QString());
        Q_EMIT stateChanged(State::Ready, QString());
    }
};

std::vector<FixtureRow> rows()
{
    std::vector<FixtureRow> r;
    r.push_back(
        { 1, 1, std::nullopt, QStringLiteral("In the beginning. Then light!"), std::nullopt });
    r.push_back({ 2, 1, std::nullopt, QStringLiteral("A second verse"), std::nullopt });
    r.push_back({ 3, 2, std::nullopt, QStringLiteral("Page two. Its end?"), std::nullopt });
    return r;
}

struct Reader : MainWindowHarness {
    FakeSpeech speech;
    explicit Reader(const QString& reason = QString())
    {
        speech.reason = reason;
        ts.services.speech = &speech;
        state.currentSettings.paragraphsPerPage = 2;
        open(rows());
        connectAll(*main, state, ts.services);
        show();
    }
    QAction* item() { return part<QAction>(*main, QStringLiteral("mnuReadAloud")); }
    TextBox* page() { return part<TextBox>(*main, QStringLiteral("txtMain")); }
    QString marked() { return page()->selText(); }
};

} // namespace

class TestReadAloud final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two sentences") << QStringLiteral(
            "One. Two!") << 0 << QStringList { QStringLiteral("One."), QStringLiteral("Two!") };
        QTest::newRow("from inside one")
            << QStringLiteral("One two. Three.") << 4
            << QStringList { QStringLiteral("two."), QStringLiteral("Three.") };
        QTest::newRow("closing quote stays")
            << QStringLiteral("He said, \u201cGo.\u201d Then") << 0
            << QStringList { QStringLiteral("He said, \u201cGo.\u201d"), QStringLiteral("Then") };
        QTest::newRow("sections end a sentence")
            << QStringLiteral("No stop\r\n\r\nNext one.\r\n\r\n") << 0
            << QStringList { QStringLiteral("No stop"), QStringLiteral("Next one.") };
        QTest::newRow("a decimal is no end") << QStringLiteral("Pay 2.5 shekels.") << 0
                                             << QStringList { QStringLiteral("Pay 2.5 shekels.") };
        QTest::newRow("nothing left") << QStringLiteral("End.  \r\n") << 4 << QStringList {};
        QTest::newRow("past the end") << QStringLiteral("End.") << 10 << QStringList {};
    }
    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(QStringList, expected);
        QStringList got;
        for (const TextHit& s : sentencesFrom(text, from))
            got << text.mid(s.start, s.length);
        QCOMPARE(got, expected);
    }

    void longRunsAreCutAtABlank()
    {
        const QString text = QStringLiteral("word ").repeated(200);
        const QList<TextHit> spans = sentencesFrom(text, 0);
        QVERIFY(spans.size() > 1);
        for (const TextHit& s : spans) {
            QVERIFY(s.length <= 410);
            QVERIFY(!text.at(s.start).isSpace() && !text.at(s.start + s.length - 1).isSpace());
        }
    }

    // From the caret on, a sentence at a time, each marked as it is read, then the next page.
    void readsMarksAndTurnsThePage()
    {
        Reader r;
        r.state.currentSettings.readAloudVoice = QStringLiteral("two");
        r.state.currentSettings.readAloudRate = -5;
        QVERIFY(r.item()->isEnabled());
        r.page()->setSelection(int(r.page()->text().indexOf(u"Then")), 0);
        QTest::keyClick(r.main.get(), Qt::Key_F8);
        QCOMPARE(r.speech.said, QStringList { QStringLiteral("Then light!") });
        QCOMPARE(r.marked(), QStringLiteral("Then light!"));
        QVERIFY(r.item()->isChecked());
        QCOMPARE(r.speech.voice, QStringLiteral("two"));
        QCOMPARE(r.speech.rate, -0.5);

        r.speech.finish();
        QCOMPARE(r.speech.said.last(), QStringLiteral("A second verse"));
        QCOMPARE(r.marked(), QStringLiteral("A second verse"));
        r.speech.finish(); // the end of page 1: on to page 2, through the one road
        QCOMPARE(r.currentId(), 3);
        QVERIFY(r.pageText().startsWith(QStringLiteral("Page two.")));
        QCOMPARE(r.speech.said.last(), QStringLiteral("Page two."));
        QCOMPARE(r.marked(), QStringLiteral("Page two."));
        // A page turn of the reading, like the reader's own, is no jump to go back from.
        QVERIFY(!part<QAction>(*r.main, QStringLiteral("mnuBack"))->isEnabled());
        r.speech.finish();
        r.speech.finish(); // the book's end stops it
        QCOMPARE(r.speech.said.last(), QStringLiteral("Its end?"));
        QVERIFY(!r.item()->isChecked());
        QVERIFY(r.ts.dialogs.messages.isEmpty());
    }

    // The same command again, Escape, or a move of the reader's own ends the reading.
    void stops_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F8 again") << QStringLiteral("F8");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        QTest::newRow("the reader moves") << QStringLiteral("move");
        QTest::newRow("the menu item") << QStringLiteral("menu");
    }
    void stops()
    {
        QFETCH(QString, how);
        Reader r;
        r.page()->setSelection(0, 0);
        QTest::keyClick(r.main.get(), Qt::Key_F8);
        QCOMPARE(r.speech.said.size(), 1);
        if (how == u"F8")
            QTest::keyClick(r.main.get(), Qt::Key_F8);
        else if (how == u"Escape")
            QTest::keyClick(r.main.get(), Qt::Key_Escape);
        else if (how == u"menu")
            r.item()->trigger();
        else
            r.click(QStringLiteral("cmdLast"));
        QCOMPARE(r.speech.stops, 1);
        QVERIFY(!r.item()->isChecked());
        // What the engine still says of the stopped text moves nothing on.
        r.speech.finish();
        QCOMPARE(r.speech.said.size(), 1);
    }

    // Options holds the voice and the rate: Ok keeps them for the next reading, Cancel drops them.
    void voiceAndRateInOptions()
    {
        Reader r;
        for (const bool ok : { false, true }) {
            auto* options = openByMenu<FrmOptions>(*r.main, QStringLiteral("mnuTools_1"));
            QVERIFY(options);
            auto* voice = part<QComboBox>(*options, QStringLiteral("cboVoice"));
            QVERIFY(voice->isEnabled());
            QCOMPARE(voice->count(), 3); // the engine's own, then its voices
            voice->setCurrentIndex(2);
            Q_EMIT voice->activated(2);
            part<QSpinBox>(*options, QStringLiteral("spnRate"))->setValue(3);
            QTest::mouseClick(
                part<QPushButton>(
                    *options, ok ? QStringLiteral("cmdOptions_0") : QStringLiteral("cmdOptions_1")),
                Qt::LeftButton);
            QCOMPARE(
                r.state.currentSettings.readAloudVoice, ok ? QStringLiteral("two") : QString());
            QCOMPARE(r.state.currentSettings.readAloudRate, ok ? 3 : 0);
        }
        QTest::keyClick(r.main.get(), Qt::Key_F8);
        QCOMPARE(r.speech.voice, QStringLiteral("two"));
        QCOMPARE(r.speech.rate, 0.3);
    }

    void withoutAnEngineTheItemSaysWhy()
    {
        Reader r(QStringLiteral("No speech engine is installed."));
        QVERIFY(!r.item()->isEnabled());
        QCOMPARE(r.item()->toolTip(), QStringLiteral("No speech engine is installed."));
        QTest::keyClick(r.main.get(), Qt::Key_F8);
        QVERIFY(r.speech.said.isEmpty());
        auto* options = openByMenu<FrmOptions>(*r.main, QStringLiteral("mnuTools_1"));
        QVERIFY(options);
        QVERIFY(!part<QComboBox>(*options, QStringLiteral("cboVoice"))->isEnabled());
        QCOMPARE(part<QSpinBox>(*options, QStringLiteral("spnRate"))->toolTip(),
            QStringLiteral("No speech engine is installed."));
    }

    // From the end of a page the reading would begin on the next one; an engine that cannot
    // start is told first, and the reader stays.
    void anEngineThatCannotStartMovesNothing()
    {
        Reader r;
        r.speech.startFailure = QStringLiteral("No audio device available");
        r.page()->setSelection(int(r.page()->text().size()), 0);
        QTest::keyClick(r.main.get(), Qt::Key_F8);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Tessaly cannot read aloud: No audio device available") });
        QCOMPARE(r.currentId(), 1);
        QVERIFY(r.speech.said.isEmpty());
        QVERIFY(!r.item()->isEnabled());
    }

    void aFailingEngineIsToldAndStops()
    {
        Reader r;
        QTest::keyClick(r.main.get(), Qt::Key_F8);
        r.speech.reason = QStringLiteral("No audio device available");
        Q_EMIT r.speech.stateChanged(Speech::State::Failed, r.speech.reason);
        QCOMPARE(r.ts.dialogs.messageTexts(),
            QStringList { QStringLiteral("Tessaly cannot read aloud: No audio device available") });
        QVERIFY(!r.item()->isChecked());
        QVERIFY(!r.item()->isEnabled());
        QCOMPARE(r.item()->toolTip(), QStringLiteral("No audio device available"));
    }

    // What prepare says holds: an engine it finds able to speak does not then fail at its first
    // text (without an audio device it used to, after the reading had moved), and one it finds
    // unable is so for the menu too.
    void theRealEngineIsAskedBeforeItSpeaks()
    {
        QtSpeech speech;
        if (!speech.unavailableReason().isEmpty())
            QSKIP(qPrintable(speech.unavailableReason()));
        const QString why = speech.prepare();
        if (!why.isEmpty()) {
            QCOMPARE(speech.unavailableReason(), why);
            return;
        }
        QSignalSpy states(&speech, &Speech::stateChanged);
        speech.say(QStringLiteral("Tessaly."));
        QVERIFY(states.wait(10000));
        QVERIFY2(states.first().at(0).value<Speech::State>() != Speech::State::Failed,
            qPrintable(states.first().at(1).toString()));
        speech.stop();
    }

    // The desktop's own engine: it speaks, or it fails with a reason; it never hangs or crashes,
    // and the program's stopping and starting again is safe.
    void theRealEngine()
    {
        QtSpeech speech;
        if (!speech.unavailableReason().isEmpty())
            QSKIP(qPrintable(speech.unavailableReason()));
        QSignalSpy states(&speech, &Speech::stateChanged);
        speech.setRate(0.5);
        speech.say(QStringLiteral("Tessaly."));
        QVERIFY(states.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty()
                && (states.last().at(0).value<Speech::State>() != Speech::State::Speaking),
            20000);
        const auto last = states.last().at(0).value<Speech::State>();
        if (last == Speech::State::Failed)
            QVERIFY(!speech.unavailableReason().isEmpty());
        speech.stop();
        speech.say(QStringLiteral("Again."));
        speech.stop();
    }
};

QTEST_MAIN(TestReadAloud)
#include "test_readaloud.moc"
