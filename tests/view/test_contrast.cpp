// Every control stays readable in each reading theme and under a dark desktop palette, in the
// reading window, Options, the query window and the feast wizard: the colours it paints are at
// least 4.5:1 apart for text and glyphs, 3:1 for a text box's border.
#include "app/dispatch.h"
#include "feast/feastcalendar.h"
#include "feast/frmfeast.h"
#include "feast/frmfeastselect.h"
#include "search/frmquery.h"
#include "support/mainwindowharness.h"
#include "support/windowpart.h"
#include "view/frmmain.h"
#include "view/frmoptions.h"
#include "view/readingtheme.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QtTest>
#include <cmath>

using namespace tessaly;
using namespace tessaly::test;
using namespace Qt::StringLiterals;

namespace {

double luminance(const QColor& c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour in the rectangle that stands out most from the background.
QColor strongest(const QImage& image, const QRect& area, const QColor& background)
{
    QColor best = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (contrast(c, background) > contrast(best, background))
                best = c;
        }
    }
    return best;
}

QImage picture(QWidget* w)
{
    return w->grab().toImage().scaled(w->size()).convertToFormat(QImage::Format_RGB32);
}

// KDE's Breeze Dark, as a dark desktop gives it to the program.
QPalette darkDesktopPalette()
{
    QPalette p(QColor(49, 54, 59));
    const QColor text(239, 240, 241);
    p.setColor(QPalette::Window, QColor(49, 54, 59));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(35, 38, 41));
    p.setColor(QPalette::AlternateBase, QColor(49, 54, 59));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(49, 54, 59));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(64, 70, 76));
    p.setColor(QPalette::Midlight, QColor(54, 59, 64));
    p.setColor(QPalette::Mid, QColor(37, 41, 44));
    p.setColor(QPalette::Dark, QColor(26, 28, 31));
    p.setColor(QPalette::Shadow, QColor(18, 20, 21));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, text);
    return p;
}

// The foreground and background roles a control's text is painted in.
std::pair<QPalette::ColorRole, QPalette::ColorRole> textRoles(const QWidget* w)
{
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return { QPalette::ButtonText, QPalette::Button };
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || w->inherits("QAbstractScrollArea"))
        return { QPalette::Text, QPalette::Base };
    return { QPalette::WindowText, QPalette::Window };
}

// What is wrong in one window: each failing control with its ratio.
QStringList faults(QWidget& window)
{
    QStringList out;
    const auto check = [&out](const QWidget* w, const char* what, double ratio, double least) {
        if (ratio < least)
            out << u"%1 %2 %3: %4"_s.arg(QString::fromLatin1(w->metaObject()->className()),
                w->objectName(), QLatin1String(what), QString::number(ratio, 'f', 2));
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A control that cannot be used is left out, as the guidelines leave it out.
        if (w->window() != &window || !w->isVisibleTo(&window) || !w->isEnabled()
            || w->size().isEmpty())
            continue;
        const bool texty = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)
            || qobject_cast<QGroupBox*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QComboBox*>(w) || w->inherits("QAbstractScrollArea");
        if (!texty)
            continue;
        const auto [fore, back] = textRoles(w);
        check(w, "text", contrast(w->palette().color(fore), w->palette().color(back)), 4.5);

        if (auto* tool = qobject_cast<QToolButton*>(w); tool && !tool->icon().isNull()) {
            const QImage image = picture(tool);
            const QColor background = image.pixelColor(4, image.height() / 2);
            QRect glyph(QPoint(), tool->iconSize());
            glyph.moveCenter(image.rect().center());
            check(w, "glyph", contrast(strongest(image, glyph, background), background), 4.5);
        }
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            const bool was = box->isChecked();
            box->setChecked(true);
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator = box->style()->subElementRect(qobject_cast<QRadioButton*>(w)
                    ? QStyle::SE_RadioButtonIndicator
                    : QStyle::SE_CheckBoxIndicator,
                &option, box);
            const QImage image = picture(box);
            const QColor base = box->palette().color(QPalette::Base);
            check(w, "mark",
                contrast(strongest(image, indicator.adjusted(2, 2, -2, -2), base), base), 4.5);
            // The indicator's edge against the window, as a text box's border.
            const QColor around = box->palette().color(QPalette::Window);
            QColor edge = around;
            for (int x = indicator.left(); x < indicator.left() + 3; ++x) {
                const QColor c = image.pixelColor(x, indicator.center().y());
                if (contrast(c, around) > contrast(edge, around))
                    edge = c;
            }
            check(w, "edge", contrast(edge, around), 3.0);
            box->setChecked(was);
        }
        if (auto* line = qobject_cast<QLineEdit*>(w); line && line->hasFrame()) {
            const QImage image = picture(line);
            const QColor around = line->parentWidget()->palette().color(QPalette::Window);
            check(w, "border", contrast(image.pixelColor(0, image.height() / 2), around), 3.0);
        }
    }
    return out;
}

} // namespace

class TestContrast final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlIsReadable_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("darkDesktop");
        for (int t = 0; t < int(readingThemes().size()); ++t) {
            const QByteArray name = readingThemes()[std::size_t(t)].name.toLatin1();
            QTest::newRow(name.constData()) << t << false;
            QTest::newRow(QByteArray(name + " on a dark desktop").constData()) << t << true;
        }
    }

    void everyControlIsReadable()
    {
        QFETCH(int, theme);
        QFETCH(bool, darkDesktop);
        const QPalette before = QApplication::palette();
        if (darkDesktop)
            QApplication::setPalette(darkDesktopPalette());
        {
            MainWindowHarness h;
            fillFeastTable(h.state);
            h.openSampleLike();
            connectAll(*h.main, h.state, h.ts.services);
            h.state.currentSettings.foreColor = readingThemes()[std::size_t(theme)].foreColor;
            h.state.currentSettings.backColor = readingThemes()[std::size_t(theme)].backColor;
            h.main->applyDisplaySettings();
            QVERIFY(h.show());
            QStringList wrong = faults(*h.main);
            auto* options = openByMenu<FrmOptions>(*h.main, u"mnuTools_1"_s);
            QVERIFY(options && QTest::qWaitForWindowExposed(options));
            wrong << faults(*options);
            options->close();

            QTest::mouseClick(part<QPushButton>(*h.main, u"cmdQuery_0"_s), Qt::LeftButton);
            auto* query = h.main->findChild<FrmQuery*>(u"frmQuery"_s);
            QVERIFY(query && QTest::qWaitForWindowExposed(query));
            wrong << faults(*query);
            query->close();

            // Every step of the feast wizard, then the window that lists the writings found.
            part<QAction>(*h.main, u"mnuTools_6"_s)->trigger();
            auto* feast = h.main->findChild<FrmFeast*>(u"frmFeast"_s);
            QVERIFY(feast && QTest::qWaitForWindowExposed(feast));
            for (int step = 1; step <= 5; ++step) {
                feast->goToStep(step);
                for (const QString& fault : faults(*feast))
                    wrong << u"step %1: %2"_s.arg(step).arg(fault);
            }
            feast->goToStep(4);
            feast->themeBox->setText(u"body"_s);
            QTest::mouseClick(feast->nextButtons[3], Qt::LeftButton);
            FrmFeastSelect* select = feast->selectionWindow();
            QVERIFY(select && QTest::qWaitForWindowExposed(select));
            wrong << faults(*select);
            feast->close();
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
            // Back to the desktop's palette for the next row.
            h.state.currentSettings.foreColor = readingThemes()[1].foreColor;
            h.state.currentSettings.backColor = readingThemes()[1].backColor;
            h.main->applyDisplaySettings();
        }
        QApplication::setPalette(before);
    }
};

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
