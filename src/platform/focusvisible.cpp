#include "platform/focusvisible.h"

#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace tessaly {

namespace {

    class FocusFromTheStart final : public QObject {
    public:
        explicit FocusFromTheStart(QApplication& app)
            : QObject(&app)
        {
            connect(&app, &QApplication::focusChanged, this, &FocusFromTheStart::onFocusChanged);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget->isWindow())
                    widget->setAttribute(Qt::WA_KeyboardFocusChange);
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        // The default button is drawn as a focused one is, with or without the focus: a frame
        // of its own says when the focus is really there.
        void onFocusChanged(QWidget*, QWidget* now)
        {
            delete m_frame; // gone already when its window went
            auto* button = qobject_cast<QPushButton*>(now);
            if (button && button->isDefault()) {
                m_frame = new QFocusFrame(button);
                m_frame->setWidget(button);
            }
        }

        QPointer<QFocusFrame> m_frame;
    };

} // namespace

void showFocusFromTheStart(QApplication& app)
{
    app.installEventFilter(new FocusFromTheStart(app));
}

} // namespace tessaly
