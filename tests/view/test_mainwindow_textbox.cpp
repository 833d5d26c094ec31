#include "support/mainwindowharness.h"
#include "support/windowpart.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

// The page and note panes as the find and note tools address them: CR LF text and offsets.
class TestMainWindowTextBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offsetsCountCrAndLf_data();
    void offsetsCountCrAndLf();
    void loneLineEndsAreKept();
    void typedLineEndsAreCrLf();
    void selectionStaysMarkedWithoutFocus();
};

void TestMainWindowTextBox::offsetsCountCrAndLf_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("selected");

    QTest::newRow("second line") << 4 << 2 << QStringLiteral("cd");
    QTest::newRow("over a line end") << 1 << 4 << QStringLiteral("b\r\nc");
    QTest::newRow("after a blank line") << 10 << 2 << QStringLiteral("ef");
    QTest::newRow("line ends only") << 6 << 4 << QStringLiteral("\r\n\r\n");
    QTest::newRow("past the end") << 11 << 50 << QStringLiteral("f");
    QTest::newRow("empty") << 5 << 0 << QString();
}

void TestMainWindowTextBox::offsetsCountCrAndLf()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, selected);

    MainWindowHarness h;
    h.openSampleLike(20);
    TextBox& pane = *part<TextBox>(*h.main, QStringLiteral("txtMain"));
    const QString text = QStringLiteral("ab\r\ncd\r\n\r\nef");
    pane.setText(text);
    QCOMPARE(pane.text(), text);

    pane.setSelection(start, length);
    QCOMPARE(pane.selStart(), start);
    QCOMPARE(pane.selLength(), int(selected.size()));
    QCOMPARE(pane.selText(), selected);
    // What the reader sees marked is the same text.
    QCOMPARE(pane.textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")),
        selected);

    pane.setSelLength(1);
    QCOMPARE(pane.selStart(), start);
}

void TestMainWindowTextBox::loneLineEndsAreKept()
{
    MainWindowHarness h;
    h.openSampleLike(20);
    TextBox& pane = *part<TextBox>(*h.main, QStringLiteral("txtNote"));
    const QString text = QStringLiteral("a\rb\nc\r\n\r");
    pane.setText(text);
    QCOMPARE(pane.text(), text);
    pane.setSelection(2, 3);
    QCOMPARE(pane.selText(), QStringLiteral("b\nc"));
    pane.selectAll();
    QCOMPARE(pane.selStart(), 0);
    QCOMPARE(pane.selLength(), int(text.size()));
    // A new font or colour is no edit of the text.
    pane.applyFont(QStringLiteral("Arial"), 24, true, false);
    pane.applyColors(Qt::black, Qt::white);
    QCOMPARE(pane.text(), text);
}

void TestMainWindowTextBox::typedLineEndsAreCrLf()
{
    MainWindowHarness h;
    h.openSampleLike(20);
    QVERIFY(h.show());
    TextBox& pane = *part<TextBox>(*h.main, QStringLiteral("txtNote"));
    pane.setText(QStringLiteral("one\rtwo"));
    pane.setFocus();
    pane.moveCursor(QTextCursor::End);
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClicks(&pane, QStringLiteral("x"));
    // Once the reader has edited the text, every line end reads as CR LF.
    QCOMPARE(pane.text(), QStringLiteral("one\r\ntwo\r\nx"));
    QCOMPARE(pane.selStart(), 11);
}

void TestMainWindowTextBox::selectionStaysMarkedWithoutFocus()
{
    MainWindowHarness h;
    h.openSampleLike(20);
    const QPalette p = part<TextBox>(*h.main, QStringLiteral("txtMain"))->palette();
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight));
    part<TextBox>(*h.main, QStringLiteral("txtMain"))->applyColors(Qt::white, Qt::blue);
    const QPalette coloured = part<TextBox>(*h.main, QStringLiteral("txtMain"))->palette();
    QCOMPARE(coloured.color(QPalette::Inactive, QPalette::Highlight),
        coloured.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(coloured.color(QPalette::Inactive, QPalette::Text), QColor(Qt::white));
}

QTEST_MAIN(TestMainWindowTextBox)
#include "test_mainwindow_textbox.moc"
