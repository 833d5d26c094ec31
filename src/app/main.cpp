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
#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = tessaly::answerCommandLine(argc, argv, stdout))
        return *answered;
    std::unique_ptr<tessaly::BookPrefetch> prefetch;
    const QString bookFile = tessaly::locateDatabase(
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath());
    if (!bookFile.isEmpty())
        prefetch = std::make_unique<tessaly::BookPrefetch>(bookFile);

    // Beside the book's library, wherever the loader found that one (lib/tessaly in the build
    // tree, ../lib/tessaly/lib when installed): the program's own run path is not asked, since
    // a sanitizer's dlopen is not the program's. Loaded as if linked, and kept to the end.
    void* windows = nullptr;
    Dl_info book {};
    if (dladdr(reinterpret_cast<void*>(&tessaly::locateDatabase), &book) != 0 && book.dli_fname) {
        const std::string folder = std::filesystem::path(book.dli_fname).parent_path();
        windows = dlopen((folder + "/libtessaly-windows.so").c_str(), RTLD_LAZY | RTLD_GLOBAL);
    }
    auto* run = windows
        ? reinterpret_cast<decltype(&tessaly_run_windows)>(dlsym(windows, kWindowsEntryName))
        : nullptr;
    if (!run) {
        const char* why = dlerror();
        std::fprintf(stderr, "tessaly: the program is not installed completely: %s\n",
            why ? why : "libtessaly-windows.so cannot be found");
        return 1;
    }
    return run(argc, argv, prefetch.release());
}
