#pragma once

#include <QDebug>
#include <QObject>
#include <QString>

namespace tessaly::test {

// A control or action of a window by its objectName, as a reader's tools would reach it; a
// missing name is said out loud, so a null that follows is easy to place.
template <class T>
T* byName(const QObject& root, const QString& name)
{
    T* found = root.findChild<T*>(name);
    if (!found)
        qWarning().noquote() << "no" << T::staticMetaObject.className() << "named" << name << "in"
                             << root.objectName();
    return found;
}

template <class T>
T* byName(const QObject& root, const char* name)
{
    return byName<T>(root, QString::fromLatin1(name));
}

} // namespace tessaly::test
