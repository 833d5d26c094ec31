#include "platform/accessiblenames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>

namespace tessaly {

namespace {

    constexpr char kWindowRole[] = "tessalyWindowRole";

    // What Qt's own interface of a drop-down list does, with the name it was given, and the
    // chosen item as its value.
    class NamedDropDown final : public QAccessibleWidget {
    public:
        explicit NamedDropDown(QComboBox* box)
            : QAccessibleWidget(box, QAccessible::ComboBox)
        {
        }

        QString text(QAccessible::Text t) const override
        {
            const QString value = box()->isEditable() && box()->lineEdit()
                ? box()->lineEdit()->text()
                : box()->currentText();
            if (t == QAccessible::Value)
                return value;
            // The name given, else the label that is its buddy; only without either the value.
            const QString own = QAccessibleWidget::text(t);
            return t == QAccessible::Name && own.isEmpty() ? value : own;
        }

        int childCount() const override { return box()->isEditable() ? 2 : 1; }

        QAccessibleInterface* child(int index) const override
        {
            if (index == 0)
                return QAccessible::queryAccessibleInterface(box()->view());
            if (index == 1 && box()->isEditable())
                return QAccessible::queryAccessibleInterface(box()->lineEdit());
            return nullptr;
        }

        int indexOfChild(const QAccessibleInterface* child) const override
        {
            if (!child)
                return -1;
            if (child->object() == box()->view())
                return 0;
            if (box()->isEditable() && child->object() == box()->lineEdit())
                return 1;
            return -1;
        }

        QAccessibleInterface* childAt(int x, int y) const override
        {
            if (box()->isEditable() && box()->lineEdit()
                && box()->lineEdit()->rect().contains(
                    box()->lineEdit()->mapFromGlobal(QPoint(x, y))))
                return QAccessible::queryAccessibleInterface(box()->lineEdit());
            return nullptr;
        }

        QStringList actionNames() const override { return { showMenuAction(), pressAction() }; }

        void doAction(const QString& action) override
        {
            if (action != showMenuAction() && action != pressAction())
                return;
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
        }

    private:
        QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    };

    QAccessibleInterface* namedInterface(const QString& className, QObject* object)
    {
        if (className == QLatin1String("QComboBox")) {
            auto* box = qobject_cast<QComboBox*>(object);
            return box ? new NamedDropDown(box) : nullptr;
        }
        if (object && object->isWidgetType() && object->property(kWindowRole).toBool())
            return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
        return nullptr;
    }

    void installOnce()
    {
        static const bool installed = [] {
            QAccessible::installFactory(&namedInterface);
            return true;
        }();
        (void)installed;
    }

} // namespace

void nameDropDown(QComboBox& box, const QString& name)
{
    installOnce();
    box.setAccessibleName(name);
    box.view()->setAccessibleName(name);
}

void announceAsWindow(QWidget& window)
{
    installOnce();
    window.setProperty(kWindowRole, true);
}

} // namespace tessaly
