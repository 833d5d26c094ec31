#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace tessaly;

class TestTwips : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneInchIsTheLogicalDpi()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const int dpiX = qRound(screen->logicalDotsPerInchX());
        const int dpiY = qRound(screen->logicalDotsPerInchY());
        QCOMPARE(twipsToPixelsX(1440), dpiX);
        QCOMPARE(twipsToPixelsY(1440), dpiY);
        QCOMPARE(twipsToPixelsX(0), 0);
        QCOMPARE(pixelsToTwipsX(dpiX), 1440.0);
        QCOMPARE(pixelsToTwipsY(dpiY), 1440.0);
    }

    void roundsToNearestPixel_data()
    {
        QTest::addColumn<double>("twips");
        QTest::newRow("75") << 75.0;
        QTest::newRow("120") << 120.0;
        QTest::newRow("1000") << 1000.0;
        QTest::newRow("4635") << 4635.0;
        QTest::newRow("negative") << -120.0;
    }
    void roundsToNearestPixel()
    {
        QFETCH(double, twips);
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        const double exact = twips * dpi / 1440.0;
        QVERIFY(std::abs(twipsToPixelsX(twips) - exact) <= 0.5);
        // Back and forth stays within one pixel's worth of twips.
        QVERIFY(std::abs(pixelsToTwipsX(twipsToPixelsX(twips)) - twips) <= 1440.0 / dpi);
    }

    void placesAWidget()
    {
        QWidget parent;
        QWidget child(&parent);
        placeTwips(child, 120, 240, 1440, 720);
        QCOMPARE(child.geometry(), twipsRect(120, 240, 1440, 720));
        QCOMPARE(child.width(), twipsToPixelsX(1440));
        QCOMPARE(child.y(), twipsToPixelsY(240));
    }

    void centresOnTheScreen()
    {
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        centerForm(window);
        const QRect area = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY(std::abs(frame.center().x() - area.center().x()) <= 1);
        QVERIFY(std::abs(frame.center().y() - area.center().y()) <= 1);
    }
};

QTEST_MAIN(TestTwips)
#include "test_twips.moc"
