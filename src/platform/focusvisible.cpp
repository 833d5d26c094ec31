#include "platform/focusvisible.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QPlainTextEdit>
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
        // The default button is drawn as a focused one is, with or without the focus, a text
        // pane shows it only by a caret that blinks in its corner, and a list shows it on its
        // current row, which an empty one has not: a frame of their own says when the focus is
        // really there.
        void onFocusChanged(QWidget*, QWidget* now)
        {
            delete m_frame; // gone already when its window went
            auto* button = qobject_cast<QPushButton*>(now);
            auto* list = qobject_cast<QAbstractItemView*>(now);
            if ((button && button->isDefault()) || qobject_cast<QPlainTextEdit*>(now)
                || (list && !list->currentIndex().isValid())) {
                m_frame = new QFocusFrame(now);
                m_frame->setWidget(now);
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
