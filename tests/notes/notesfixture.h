#pragma once

#include "app/dispatch.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <memory>

namespace tessaly::test {

// The main window on a book file, with the note commands wired as the application wires them.
struct Reader {
    TestServices ts;
    AppState state;
    std::unique_ptr<FrmMain> main;

    bool open(const QString& path)
    {
        main = std::make_unique<FrmMain>(state, ts.services);
        main->load(path);
        connectAll(*main, state, ts.services);
        main->show();
        return QTest::qWaitForWindowExposed(main.get());
    }

    TextBox& note() { return *part<TextBox>(*main, QStringLiteral("txtNote")); }
    qint64 currentId() { return main->data().recordset().current().id; }

    void click(const QString& name, QWidget* in = nullptr)
    {
        QWidget* root = in ? in : main.get();
        auto* button = root->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void next() { click(QStringLiteral("cmdNext")); }
    void previous() { click(QStringLiteral("cmdPrevious")); }
    void first() { click(QStringLiteral("cmdFirst")); }

    // Types as the reader does: into the pane, with the keyboard.
    void type(const QString& text)
    {
        note().setFocus();
        note().moveCursor(QTextCursor::End);
        QTest::keyClicks(&note(), text);
    }

    // The note pane is switched off by moving it out of sight.
    bool noteInSight()
    {
        return note().isVisible() && note().parentWidget()->rect().intersects(note().geometry());
    }

    template <typename W> W* window(const QString& name) { return main->findChild<W*>(name); }
};

} // namespace tessaly::test
