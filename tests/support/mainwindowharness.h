#pragma once

#include "platform/twips.h"
#include "settings/appstate.h"
#include "support/fixturebook.h"
#include "support/testservices.h"
#include "support/windowpart.h"
#include "view/frmmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

namespace tessaly::test {

// The main window on a fixture book, loaded as start-up loads it.
struct MainWindowHarness {
    FixtureBook book;
    TestServices ts;
    AppState state;
    std::unique_ptr<FrmMain> main;
    QString path;

    FrmMain& open(const std::vector<FixtureRow>& rows, const QStringList& headings = {})
    {
        path = book.write(rows, headings);
        return load();
    }

    FrmMain& openSampleLike(int sections = 200)
    {
        path = book.writeSampleLike(sections);
        return load();
    }

    FrmMain& load()
    {
        main = std::make_unique<FrmMain>(state, ts.services);
        main->load(path);
        return *main;
    }

    bool show()
    {
        main->show();
        main->activateWindow();
        return QTest::qWaitForWindowActive(main.get());
    }

    qint64 currentId() { return main->data().recordset().current().id; }
    // A file beside the book, for what a test has the program write.
    QString target(const QString& name) const { return book.dir() + QLatin1Char('/') + name; }
    QString pageText() { return part<TextBox>(*main, QStringLiteral("txtMain"))->text(); }

    void click(const QString& name)
    {
        auto* button = main->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// Rows "Body N." numbered from 1 with the pages given.
inline std::vector<FixtureRow> rowsOnPages(const std::vector<qint64>& pages)
{
    std::vector<FixtureRow> rows;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const qint64 id = qint64(i) + 1;
        rows.push_back(
            { id, pages[i], std::nullopt, QStringLiteral("Body %1.").arg(id), std::nullopt });
    }
    return rows;
}

// Twips of a widget's geometry, as the layout reads it.
inline double twipsY(int pixels)
{
    return pixelsToTwipsY(pixels);
}
inline double twipsX(int pixels)
{
    return pixelsToTwipsX(pixels);
}
// One pixel of rounding either way.
inline bool nearTwipsY(double actual, double expected)
{
    return std::abs(actual - expected) <= pixelsToTwipsY(1) + 0.01;
}
inline bool nearTwipsX(double actual, double expected)
{
    return std::abs(actual - expected) <= pixelsToTwipsX(1) + 0.01;
}

} // namespace tessaly::test
