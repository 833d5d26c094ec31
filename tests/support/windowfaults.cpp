#include "support/windowfaults.h"

#include "platform/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>
#include <cmath>
#include <set>

namespace tessaly::test {

namespace {

    QString withoutMnemonic(QString text)
    {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        return text;
    }

    // The controls of the design carry names; the parts of compound widgets do not.
    QList<QWidget*> namedControls(QWidget& window)
    {
        QList<QWidget*> out;
        const QList<QWidget*> all = window.findChildren<QWidget*>();
        for (QWidget* w : all) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
                && w->isVisibleTo(&window) && !w->isWindow())
                out << w;
        }
        return out;
    }

    // The room a caption has inside its control, or -1 when the control shows no one-line caption.
    int captionRoom(QWidget* w, QString* caption)
    {
        QStyle* style = w->style();
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(radio);
            opt.text = radio->text();
            *caption = radio->text();
            return style->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio).width();
        }
        if (auto* check = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(check);
            opt.text = check->text();
            *caption = check->text();
            return style->subElementRect(QStyle::SE_CheckBoxContents, &opt, check).width();
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            *caption = button->text();
            return style->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->text().isEmpty()
                || label->text().contains(QLatin1Char('<')))
                return -1;
            *caption = label->text();
            return label->contentsRect().width();
        }
        return -1;
    }

    // Parked out of sight on purpose (the hidden note pane, the wizard's other steps).
    bool parked(const QWidget* w)
    {
        for (; w && !w->isWindow(); w = w->parentWidget()) {
            if (pixelsToTwipsX(w->x()) <= -10000)
                return true;
        }
        return false;
    }

    QRect groupBoxPart(QGroupBox* box, QStyle::SubControl part)
    {
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.lineWidth = 1;
        opt.textAlignment = box->alignment();
        opt.subControls
            = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxContents;
        if (box->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, box);
    }

} // namespace

QStringList windowFaults(QWidget& window)
{
    QStringList out;
    const QString where = window.objectName() + QLatin1Char(' ');
    const QList<QWidget*> controls = namedControls(window);
    const std::set<QWidget*> named(controls.begin(), controls.end());
    for (QWidget* w : controls) {
        if (parked(w))
            continue;
        const QString name = where + w->objectName();

        QString caption;
        const int room = captionRoom(w, &caption);
        if (room >= 0) {
            const QFontMetrics fm = w->fontMetrics();
            const int needed = fm.horizontalAdvance(withoutMnemonic(caption));
            if (needed > room)
                out << name
                        + QStringLiteral(": \"%1\" needs %2 px, has %3")
                              .arg(caption)
                              .arg(needed)
                              .arg(room);
            if (fm.ascent() + fm.descent() > w->height())
                out << name + QStringLiteral(": caption taller than the control");
        }

        // A caption that wraps needs the height of all its lines.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()
            && !label->text().isEmpty() && label->heightForWidth(label->width()) > label->height())
            out << name
                    + QStringLiteral(": \"%1\" needs %2 px of height, has %3")
                          .arg(label->text())
                          .arg(label->heightForWidth(label->width()))
                          .arg(label->height());

        // A pane's type may be the reader's, at any size the menu offers.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            const int line
                = edit->fontMetrics().height() + int(std::ceil(edit->document()->documentMargin()));
            if (line > edit->viewport()->height())
                out << name
                        + QStringLiteral(": a line of %1 px in %2 px")
                              .arg(line)
                              .arg(edit->viewport()->height());
        }

        if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
            // The title stands inside the frame's line, with room for that line either side.
            const QRect frame = groupBoxPart(box, QStyle::SC_GroupBoxFrame);
            const int titleNeeds
                = box->fontMetrics().horizontalAdvance(withoutMnemonic(box->title()));
            const int titleRoom = frame.width()
                - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            if (titleNeeds > titleRoom)
                out << name
                        + QStringLiteral(": title \"%1\" needs %2 px, has %3")
                              .arg(box->title())
                              .arg(titleNeeds)
                              .arg(titleRoom);
        }

        QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            out << name + QStringLiteral(" reaches outside ") + parent->objectName();

        if (auto* box = qobject_cast<QGroupBox*>(parent)) {
            const QRect label = groupBoxPart(box, QStyle::SC_GroupBoxLabel);
            const QRect inside = groupBoxPart(box, QStyle::SC_GroupBoxContents);
            if (w->y() < inside.top() - 1)
                out << name + QStringLiteral(" crosses the top line of ") + box->objectName()
                        + QStringLiteral(" (%1 above %2)").arg(w->y()).arg(inside.top());
            if (w->geometry().intersects(label))
                out << name + QStringLiteral(" covers the caption of ") + box->objectName();
        }

        // Siblings may touch (a pixel of rounding from twips), not cover each other.
        for (QObject* o : parent->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other <= w || !named.count(other) || parked(other))
                continue;
            const QRect both = w->geometry().intersected(other->geometry());
            if (both.width() > 2 && both.height() > 2)
                out << name + QStringLiteral(" overlaps ") + other->objectName();
        }
    }
    return out;
}

} // namespace tessaly::test
