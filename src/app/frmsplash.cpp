#include "app/frmsplash.h"

#include "platform/twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>
#include <utility>

namespace tessaly {

namespace {

    // The artwork: an open book under a night sky, painted at whatever size the picture box has.
    class SplashPicture final : public QWidget {
    public:
        SplashPicture(QWidget* parent, std::function<void()> painted)
            : QWidget(parent)
            , m_painted(std::move(painted))
        {
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF r = rect();
            const double w = r.width();
            const double h = r.height();

            QLinearGradient sky(r.topLeft(), r.bottomLeft());
            sky.setColorAt(0.0, QColor(18, 24, 64));
            sky.setColorAt(0.7, QColor(44, 52, 120));
            sky.setColorAt(1.0, QColor(92, 70, 120));
            p.fillRect(r, sky);

            // A soft glow behind the title.
            QRadialGradient glow(QPointF(w / 2, h * 0.45), w * 0.45);
            glow.setColorAt(0.0, QColor(255, 220, 200, 90));
            glow.setColorAt(1.0, QColor(255, 220, 200, 0));
            p.fillRect(r, glow);

            // Stars at fixed places, so every start looks the same.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 240, 200));
            static constexpr double stars[][3] = { { 0.06, 0.12, 1.6 }, { 0.14, 0.30, 1.0 },
                { 0.22, 0.08, 1.3 }, { 0.33, 0.20, 0.9 }, { 0.41, 0.06, 1.2 }, { 0.58, 0.11, 1.0 },
                { 0.67, 0.24, 1.4 }, { 0.75, 0.07, 1.1 }, { 0.84, 0.18, 1.6 }, { 0.93, 0.10, 1.0 },
                { 0.90, 0.34, 0.8 }, { 0.08, 0.42, 0.8 } };
            for (const auto& s : stars)
                p.drawEllipse(QPointF(s[0] * w, s[1] * h), s[2] * 1.5, s[2] * 1.5);

            // The open book across the foot of the picture.
            const double cx = w / 2;
            const double top = h * 0.74;
            const double bottom = h * 0.96;
            const double half = w * 0.30;
            for (int side : { -1, 1 }) {
                QPainterPath page;
                page.moveTo(cx, top + h * 0.03);
                page.cubicTo(cx + side * half * 0.35, top - h * 0.04, cx + side * half * 0.75,
                    top - h * 0.02, cx + side * half, top);
                page.lineTo(cx + side * half, bottom - h * 0.03);
                page.cubicTo(cx + side * half * 0.75, bottom - h * 0.05, cx + side * half * 0.35,
                    bottom - h * 0.06, cx, bottom);
                page.closeSubpath();
                QLinearGradient paper(QPointF(cx, top), QPointF(cx + side * half, top));
                paper.setColorAt(0.0, QColor(214, 200, 170));
                paper.setColorAt(1.0, QColor(250, 244, 228));
                p.setBrush(paper);
                p.setPen(QPen(QColor(120, 96, 70), 1.2));
                p.drawPath(page);

                // Lines of text on each page.
                p.setPen(QPen(QColor(150, 130, 110, 160), 1.0));
                for (int i = 1; i <= 3; ++i) {
                    const double y = top + (bottom - top) * i / 4.5;
                    p.drawLine(QPointF(cx + side * half * 0.15, y + h * 0.01),
                        QPointF(cx + side * half * 0.88, y));
                }
            }
            p.setPen(QPen(QColor(120, 96, 70), 1.5));
            p.drawLine(QPointF(cx, top + h * 0.03), QPointF(cx, bottom));

            // A thin frame.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 128, 128, 140), 2.0));
            p.drawRect(r.adjusted(1, 1, -1, -1));
            if (m_painted)
                std::exchange(m_painted, nullptr)();
        }

    private:
        std::function<void()> m_painted;
    };

} // namespace

FrmSplash::FrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(twipsToPixelsX(4635), twipsToPixelsY(1815));
    QPalette frame = palette();
    frame.setColor(QPalette::Window, QColor(60, 40, 56));
    setPalette(frame);
    setAutoFillBackground(true);

    picture = new SplashPicture(this, [this] {
        m_painted = true;
        Q_EMIT firstPainted();
    });
    picture->setObjectName(QStringLiteral("picSplash"));
    placeTwips(*picture, 105, 105, 4425, 1590);

    title = new QLabel(picture);
    title->setObjectName(QStringLiteral("lblTitle"));
    placeTwips(*title, 105, 525, 4215, 960);
    title->setAlignment(Qt::AlignCenter);
    title->setAutoFillBackground(false);
    title->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Sans Serif"), 18);
    font.setStyleHint(QFont::SansSerif);
    title->setFont(font);
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 128, 128));
    title->setPalette(pal);
    title->setText(tr("Tessaly"));

    centerForm(*this);
}

} // namespace tessaly
