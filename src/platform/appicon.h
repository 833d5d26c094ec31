#pragma once

#include <QIcon>

namespace tessaly {

// The program's own icon, every size the desktop is given, from the resources.
QIcon applicationIcon();

} // namespace tessaly
