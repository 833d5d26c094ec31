#include "platform/qtservices.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tessaly;

class TestDesktopServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nested busy scopes (composing a page inside a query) must leave the normal pointer behind.
    void busyPointerNestsAndRestores()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            BusyPointer outer;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                BusyPointer inner;
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void clipboardHoldsText()
    {
        QtClipboard clipboard;
        const QString text = u"Wisdom is the principal thing;\r\ntherefore get wisdom: \u00e1"_s;
        clipboard.setText(text);
        QCOMPARE(clipboard.text(), text);
        clipboard.setText(QString());
        QCOMPARE(clipboard.text(), QString());
    }
};

QTEST_MAIN(TestDesktopServices)
#include "test_desktopservices.moc"
