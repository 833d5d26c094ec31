#pragma once

#include <QString>

namespace tessaly {

// Where the save dialogs open: the documents folder, or the home folder when there is none (a
// folder that is not there would reach the dialog as a file name to propose).
QString documentsFolder();

} // namespace tessaly
