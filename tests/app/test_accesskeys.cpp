// Within one menu or one window no two items share an access key, but for the clashes the
// design's own captions bring, which are kept as they are.
#include "app/dispatch.h"
#include "support/mainwindowharness.h"
#include "support/windowpart.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <map>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

using Open = std::function<void(FrmMain&)>;

// The letter after a single "&", upper case; none for a caption without one.
QChar accessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// Captions by access key; a key held by more than one caption is a clash.
using Keys = std::map<QChar, QStringList>;

void add(Keys& keys, const QString& caption)
{
    const QChar key = accessKey(caption);
    if (!key.isNull())
        keys[key] << caption;
}

// The clashes of the design's own captions, by window or menu: each is allowed as it stands.
const std::map<QString, QStringList>& designClashes()
{
    static const std::map<QString, QStringList> clashes {
        { u"mnuMain_3"_s, { u"&Find Your Note...|&Feast Preparation Wizard..."_s } },
        { u"frmoptions"_s, { u"Text C&olor|Back C&olor|&Ok"_s } },
        { u"frmMain"_s, { u"&File|&First"_s, u"&Help|&Headers"_s } },
    };
    return clashes;
}

QStringList clashesIn(const QString& scope, const Keys& keys)
{
    QStringList out;
    const auto allowed = designClashes().find(scope);
    for (const auto& [key, captions] : keys) {
        if (captions.size() < 2)
            continue;
        QStringList sorted = captions;
        sorted.sort();
        bool isDesigns = false;
        if (allowed != designClashes().end()) {
            for (const QString& clash : allowed->second) {
                QStringList own = clash.split(u'|');
                own.sort();
                isDesigns = isDesigns || own == sorted;
            }
        }
        if (!isDesigns)
            out << scope + u": "_s + captions.join(u", "_s);
    }
    return out;
}

// A bookmark's item shows the reader's own description, not a caption of the program.
bool isReadersText(const QAction* action)
{
    static const QRegularExpression slot(u"^mnuBookMark_([3-9]|1\\d)$"_s);
    return slot.match(action->objectName()).hasMatch();
}

QStringList menuClashes(QWidget& window)
{
    QStringList out;
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        Keys keys;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible() && !isReadersText(action))
                add(keys, action->text());
        }
        out << clashesIn(menu->objectName(), keys);
    }
    return out;
}

QStringList windowClashes(QWidget& window)
{
    Keys keys;
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        for (QAction* action : main->menuBar()->actions())
            add(keys, action->text());
    }
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(keys, button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            add(keys, box->title());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(keys, label->text());
    }
    return clashesIn(window.objectName(), keys);
}

} // namespace

Q_DECLARE_METATYPE(Open)

class TestAccessKeys final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noTwoItemsShareAKey_data()
    {
        QTest::addColumn<Open>("open");
        QTest::addColumn<QString>("window");
        const auto menu = [](const char* item) {
            return Open([item](FrmMain& m) { part<QAction>(m, QLatin1String(item))->trigger(); });
        };
        QTest::newRow("main") << Open([](FrmMain&) {}) << u"frmMain"_s;
        QTest::newRow("options") << menu("mnuTools_1") << u"frmoptions"_s;
        QTest::newRow("go-to") << menu("mnuTools_4") << u"frmGoto"_s;
        QTest::newRow("note search") << menu("mnuTools_3") << u"frmNoteSearch"_s;
        QTest::newRow("feast") << menu("mnuTools_6") << u"frmFeast"_s;
        QTest::newRow("query") << Open([](FrmMain& m) {
            part<QPushButton>(m, u"cmdQuery_0"_s)->click();
        }) << u"frmQuery"_s;
        QTest::newRow("headers") << menu("mnuView_1") << u"frmHeaders"_s;
        QTest::newRow("all matches") << menu("mnuAllMatches") << u"frmAllMatches"_s;
        QTest::newRow("viewer") << menu("mnuView_0") << u"frmTempWindow"_s;
        QTest::newRow("add bookmark") << menu("mnuBookMark_0") << u"frmAddBookMark"_s;
        QTest::newRow("edit bookmarks") << menu("mnuBookMark_1") << u"frmBookMark"_s;
        QTest::newRow("about") << menu("mnuHelp") << u"frmAbout"_s;
        QTest::newRow("all notes") << menu("mnuAllNotes") << u"frmAllNotes"_s;
        QTest::newRow("topics") << menu("mnuTopics") << u"frmTopics"_s;
        QTest::newRow("highlights and topics") << menu("mnuStudyList") << u"frmStudyList"_s;
        QTest::newRow("highlight colours")
            << menu("mnuHighlightColours") << u"frmHighlightColours"_s;
        QTest::newRow("highlight") << Open([](FrmMain& m) {
            m.pageView().pane().setSelection(0, 4);
            part<QAction>(m, u"mnuHighlight"_s)->trigger();
            m.pageView().pane().setSelection(1, 0);
            part<QAction>(m, u"mnuEditHighlight"_s)->trigger();
        }) << u"frmHighlight"_s;
    }

    void noTwoItemsShareAKey()
    {
        QFETCH(Open, open);
        QFETCH(QString, window);
        MainWindowHarness h;
        h.openSampleLike();
        connectAll(*h.main, h.state, h.ts.services);
        QVERIFY(h.show());
        open(*h.main);
        QWidget* w = window == u"frmMain"_s ? h.main.get() : h.main->findChild<QWidget*>(window);
        QTRY_VERIFY(w && w->isVisible());
        const QStringList clashes = windowClashes(*w) + menuClashes(*w);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u"; "_s)));
    }

    // The test itself: a clash the design does not have is found.
    void aClashIsFound()
    {
        Keys keys;
        for (const QString& caption :
            { u"&Note Window"_s, u"All &Notes..."_s, u"Fish && &Chips"_s })
            add(keys, caption);
        QCOMPARE(clashesIn(u"mnuMain_2"_s, keys),
            QStringList { u"mnuMain_2: &Note Window, All &Notes..."_s });
        QCOMPARE(accessKey(u"Fish && &Chips"_s), QChar(u'C'));
    }
};

QTEST_MAIN(TestAccessKeys)
#include "test_accesskeys.moc"
