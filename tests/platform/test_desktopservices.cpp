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

    // Line ends as the desktop's programs paste them: LF outside Windows.
    void clipboardHoldsText()
    {
        QtClipboard clipboard;
        const QString text
            = u"Wisdom is the principal thing;\r\ntherefore get wisdom: \u00e1\r\n\r\nend"_s;
        clipboard.setText(text);
#ifdef Q_OS_WIN
        QCOMPARE(clipboard.text(), text);
#else
        QCOMPARE(clipboard.text(),
            u"Wisdom is the principal thing;\ntherefore get wisdom: \u00e1\n\nend"_s);
#endif
        clipboard.setText(QString());
        QCOMPARE(clipboard.text(), QString());
    }
};

QTEST_MAIN(TestDesktopServices)
#include "test_desktopservices.moc"
