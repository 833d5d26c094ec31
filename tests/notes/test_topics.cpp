// Topics on sections and highlights: Edit > Topics..., the note pane's menu, the dialog's line
// of names and its completion.
#include "model/bookstudy.h"
#include "notes/frmtopics.h"
#include "notes/topiccommands.h"
#include "notes/topicsedit.h"
#include "studyfixture.h"
#include "support/prerequisite.h"
#include "support/readonlypath.h"
#include "view/pageview.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

struct Topics : StudyReader {
    FrmTopics* askWithKeys(QWidget* from)
    {
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            return nullptr;
        from->setFocus();
        QTest::keyClick(from, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        return dialog();
    }

    // The one shown: one closed before waits for its deletion.
    FrmTopics* dialog()
    {
        for (FrmTopics* window : main->findChildren<FrmTopics*>(u"frmTopics"_s)) {
            if (window->isVisible())
                return QTest::qWaitForWindowExposed(window) ? window : nullptr;
        }
        return nullptr;
    }

    QStringList targetsOf(const FrmTopics& d)
    {
        QStringList out;
        for (int i = 0; i < d.cboTarget->count(); ++i)
            out << d.cboTarget->itemText(i);
        return out;
    }

    TextBox& page() { return *part<TextBox>(*main, u"txtMain"_s); }
};

} // namespace

class TestTopics final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { CLEAR_OWN_NOTE_STORE(); }

    // From the note pane, by keys alone: the names typed are stored once each, blanks dropped,
    // and shown again the next time; one taken off the line is taken off the section.
    void givesTheNotesSectionTopics()
    {
        Topics r;
        QVERIFY(r.openBook());
        r.next();
        FrmTopics* d = r.askWithKeys(&r.note());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Topics"_s);
        QCOMPARE(r.targetsOf(*d), QStringList { u"Section 2 (page 1)"_s });
        QVERIFY(!d->cboTarget->isEnabled());
        QTRY_VERIFY(d->txtTopics->hasFocus());
        QTest::keyClicks(d->txtTopics, u" Faith,, mercy  and  truth , FAITH,"_s);
        QTest::keyClick(d->txtTopics, Qt::Key_Return);
        QTRY_VERIFY(!d->isVisible());
        QVERIFY(r.ts.dialogs.messages.isEmpty());
        QCOMPARE(
            r.stored().sectionTopics.value(2), (QStringList { u"Faith"_s, u"mercy and truth"_s }));

        d = r.askWithKeys(&r.note());
        QVERIFY(d);
        QCOMPARE(d->txtTopics->text(), u"Faith, mercy and truth"_s);
        d->txtTopics->setText(u"mercy and truth"_s);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        QCOMPARE(r.stored().sectionTopics.value(2), QStringList { u"mercy and truth"_s });
        // A topic taken off its last section is still one of the reader's, to be offered again.
        QCOMPARE(r.stored().topics.size(), std::size_t(2));

        // Escape leaves everything as it was.
        d = r.askWithKeys(&r.note());
        QVERIFY(d);
        d->txtTopics->setText(u"other"_s);
        QTest::keyClick(d->txtTopics, Qt::Key_Escape);
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(r.stored().sectionTopics.value(2), QStringList { u"mercy and truth"_s });
    }

    // The name being typed is completed from the reader's topics, letter case ignored; names on
    // the line already are not offered; taking one leaves the dialog open.
    void completesTheNameBeingTyped()
    {
        Topics r;
        QVERIFY(r.tag(9, { u"Faith"_s, u"Faithfulness"_s, u"Patience"_s, u"Prayer"_s }));
        QVERIFY(r.openBook());
        FrmTopics* d = r.askWithKeys(&r.note());
        QVERIFY(d);
        TopicsEdit* line = d->txtTopics;
        QAbstractItemView* popup = line->completer()->popup();
        QTest::keyClicks(line, u"p"_s);
        QTRY_VERIFY(popup->isVisible());
        QStringList offered;
        for (int i = 0; i < popup->model()->rowCount(); ++i)
            offered << popup->model()->index(i, 0).data().toString();
        QCOMPARE(offered, (QStringList { u"Patience"_s, u"Prayer"_s }));
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(line->text(), u"Prayer"_s);
        QVERIFY(d->isVisible());

        QTest::keyClicks(line, u", FA"_s);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->model()->rowCount(), 2);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(line->text(), u"Prayer, Faith"_s);
        QTest::keyClicks(line, u", faith"_s);
        // Faith is on the line: only the longer name is left to offer.
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->model()->rowCount(), 1);
        QCOMPARE(popup->model()->index(0, 0).data().toString(), u"Faithfulness"_s);
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QVERIFY(d->isVisible());
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(r.stored().sectionTopics.value(1), (QStringList { u"Faith"_s, u"Prayer"_s }));
    }

    // With the caret in a highlight on the page, the dialog is for the highlight first, and the
    // section the caret is in (not the page's first) is the other choice.
    void caretInAHighlightOffersIt()
    {
        Topics r;
        const QString id = r.highlight(2, 7, 6, 1, QString(), { u"Voice"_s });
        QVERIFY(!id.isEmpty());
        QVERIFY(r.tag(2, { u"Old"_s }));
        QVERIFY(r.openBook());
        const int at = int(r.page().text().indexOf(u"Body 2 speaks"_s));
        QVERIFY(at > 0);
        r.page().setSelection(at + 9, 0);
        FrmTopics* d = r.askWithKeys(&r.page());
        QVERIFY(d);
        QCOMPARE(r.targetsOf(*d),
            (QStringList { u"Highlight \u201cspeaks\u201d"_s, u"Section 2 (page 1)"_s }));
        QVERIFY(d->cboTarget->isEnabled());
        QCOMPARE(d->txtTopics->text(), u"Voice"_s);
        d->cboTarget->setCurrentIndex(1);
        QCOMPARE(d->txtTopics->text(), u"Old"_s);
        d->cboTarget->setCurrentIndex(0);
        QTest::keyClicks(d->txtTopics, u"Voice, Word"_s);
        QTest::keyClick(d->txtTopics, Qt::Key_Return);
        QTRY_VERIFY(!d->isVisible());
        const StudyData study = r.stored();
        QCOMPARE(study.highlight(id)->topics, (QStringList { u"Voice"_s, u"Word"_s }));
        QCOMPARE(study.sectionTopics.value(2), QStringList { u"Old"_s });

        // Outside the highlight the section alone.
        r.page().setSelection(at + 1, 0);
        r.page().setFocus();
        d = r.askWithKeys(&r.page());
        QVERIFY(d);
        QCOMPARE(r.targetsOf(*d), QStringList { u"Section 2 (page 1)"_s });
    }

    // The note pane's own menu has the item, for the note's section wherever the caret was.
    void fromTheNotePanesMenu()
    {
        Topics r;
        QVERIFY(r.openBook());
        r.page().setFocus();
        bool seen = false;
        QTimer::singleShot(0, r.main.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* item = menu ? menu->findChild<QAction*>(u"mnuNoteTopics"_s) : nullptr;
            if (!item && menu) {
                for (QAction* a : menu->actions())
                    if (a->objectName() == u"mnuNoteTopics"_s)
                        item = a;
            }
            seen = item && item->text() == u"&Topics..."_s;
            if (menu)
                menu->close();
            if (item)
                item->trigger();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
            r.note().viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&r.note(), &event);
        QVERIFY(seen);
        FrmTopics* d = r.dialog();
        QVERIFY(d);
        QCOMPARE(r.targetsOf(*d), QStringList { u"Section 1 (page 1)"_s });
    }

    // Where nothing can be written, the reader is told the reason and the line stays as typed.
    void aFailureLosesNothing()
    {
        Topics r;
        QVERIFY(r.openBook());
        const QString storeFolder = QFileInfo(NoteStore::defaultPath()).absolutePath();
        QVERIFY(QDir().mkpath(storeFolder));
        ReadOnlyPath bookFolder(r.book.dir());
        ReadOnlyPath storeReadOnly(storeFolder);
        if (!bookFolder.apply() || !storeReadOnly.apply())
            SKIP_OR_FAIL_IN_CI(qPrintable(bookFolder.whyNot() + storeReadOnly.whyNot()));
        FrmTopics* d = r.askWithKeys(&r.note());
        QVERIFY(d);
        QTest::keyClicks(d->txtTopics, u"Kept"_s);
        QTest::keyClick(d->txtTopics, Qt::Key_Return);
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
        QVERIFY2(r.ts.dialogs.messages[0].text.startsWith(
                     u"The highlights and topics could not be saved in "_s),
            qPrintable(r.ts.dialogs.messages[0].text));
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtTopics->text(), u"Kept"_s);

        bookFolder.restore();
        storeReadOnly.restore();
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(r.ts.dialogs.messages.size(), 1);
    }
};

QTEST_MAIN(TestTopics)
#include "test_topics.moc"
