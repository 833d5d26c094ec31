#include "platform/windowactivation.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace tessaly {

namespace {

    const char* const kKeepsInFront = "tessalyKeepsInFront";

    QWidget* widgetOf(const QWindow* handle)
    {
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget* w : widgets) {
            if (w->windowHandle() == handle)
                return w;
        }
        return nullptr;
    }

    // A dialog or message box the window opened itself is part of its own work.
    bool ownedBy(const QWidget* candidate, const QWidget* window)
    {
        for (const QWidget* w = candidate; w; w = w->parentWidget()) {
            if (w == window)
                return true;
        }
        return false;
    }

    // Watches the program's focus window on behalf of one window; a child of that window, so it
    // goes when the window goes.
    class ActivationWatch final : public QObject {
    public:
        ActivationWatch(
            QWidget& window, std::function<void()> reaction, Dialogs& dialogs, bool fightsForFront)
            : QObject(&window)
            , m_window(&window)
            , m_reaction(std::move(reaction))
            , m_dialogs(dialogs)
            , m_fightsForFront(fightsForFront)
            , m_hasBeenActive(window.isActiveWindow())
        {
            window.installEventFilter(this);
            connect(qApp, &QGuiApplication::focusWindowChanged, this,
                &ActivationWatch::focusWindowChanged);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == m_window && event->type() == QEvent::WindowActivate)
                m_hasBeenActive = true;
            return QObject::eventFilter(watched, event);
        }

    private:
        void focusWindowChanged(QWindow* now)
        {
            // Null: the program as a whole lost the focus to another one; that is not our business.
            if (!now || !m_window || !m_window->isVisible() || m_dialogs.inCommonDialog())
                return;
            // The reader moves on only from a window they have been in. Until then a change is the
            // window system settling (a closing menu hands the focus back to the main window, and
            // that can arrive after the new window was shown).
            if (!m_hasBeenActive)
                return;
            QWidget* other = widgetOf(now);
            if (!other || ownedBy(other, m_window))
                return;
            if (other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip)
                return;
            // Two windows that both keep themselves in front would hand the front to each other
            // for ever; the one the reader just chose keeps it.
            if (m_fightsForFront && other->property(kKeepsInFront).toBool())
                return;
            // React once the activation is over, not from inside the window system's notification.
            QTimer::singleShot(0, this, [this] {
                if (!m_window || !m_window->isVisible() || m_dialogs.inCommonDialog())
                    return;
                // Still the other window in front? (A bounce through the window itself is not.)
                if (QApplication::activeWindow() == m_window.data())
                    return;
                m_reaction();
            });
        }

        QPointer<QWidget> m_window;
        std::function<void()> m_reaction;
        Dialogs& m_dialogs;
        bool m_fightsForFront;
        bool m_hasBeenActive;
    };

} // namespace

void bringToFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

void installActivationPolicy(QWidget& window, OnOtherWindowActive policy, Dialogs& dialogs)
{
    QWidget* w = &window;
    if (policy == OnOtherWindowActive::KeepInFront) {
        window.setProperty(kKeepsInFront, true);
        new ActivationWatch(
            window,
            [w, &dialogs] {
                dialogs.beep();
                bringToFront(*w);
            },
            dialogs, true);
    } else {
        new ActivationWatch(
            window, [w] { w->close(); }, dialogs, false);
    }
}

void installActivationPolicy(
    QWidget& window, std::function<void()> onOtherWindowActive, Dialogs& dialogs)
{
    window.setProperty(kKeepsInFront, true);
    new ActivationWatch(window, std::move(onOtherWindowActive), dialogs, true);
}

} // namespace tessaly
