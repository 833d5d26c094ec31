#include "platform/services.h"

#include <QCursor>
#include <QGuiApplication>

namespace tessaly {

// Override cursors stack, so nested busy scopes restore in order.
BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace tessaly
