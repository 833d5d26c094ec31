// The program itself loads only what reading the book needs. It starts the reading, then loads
// the windows' library (libtessaly-windows.so, with Qt's window libraries), so that a large book,
// or a Jet book's reader, is read while those load, Qt starts and the window is built.
#include "app/commandline.h"
#include "app/windowsentry.h"
#include "book/bookfile.h"
#include "book/datacontrol.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <dlfcn.h>
#include <memory>

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = tessaly::answerCommandLine(argc, argv, stdout))
        return *answered;
    std::unique_ptr<tessaly::BookPrefetch> prefetch;
    const QString bookFile = tessaly::locateDatabase(
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath());
    if (!bookFile.isEmpty())
        prefetch = std::make_unique<tessaly::BookPrefetch>(bookFile);

    // Found through the program's run path: lib/tessaly in the build tree, ../lib/tessaly/lib
    // when installed. Loaded as if linked: its symbols are everyone's, and it stays to the end.
    void* windows = dlopen("libtessaly-windows.so", RTLD_LAZY | RTLD_GLOBAL);
    auto* run = windows
        ? reinterpret_cast<decltype(&tessaly_run_windows)>(dlsym(windows, kWindowsEntryName))
        : nullptr;
    if (!run) {
        std::fprintf(stderr, "tessaly: the program is not installed completely: %s\n", dlerror());
        return 1;
    }
    return run(argc, argv, prefetch.release());
}
