#include "app/commandline.h"

#include "platform/version.h"

#include <cstring>

namespace tessaly {

namespace {

    constexpr auto kHelp
        = "usage: tessaly [-h | --help | --version]\n"
          "\n"
          "Tessaly, a reading and study tool for one book. It opens orvane.mdb, the\n"
          "first one found in orvane/ of $XDG_DATA_HOME (~/.local/share) and of each\n"
          "of $XDG_DATA_DIRS (/usr/local/share:/usr/share), the current folder, the\n"
          "program's folder, and ../share/orvane/ from the program's folder.\n"
          "\n"
          "  -h, --help  show this help and exit\n"
          "  --version   show the version and exit\n"
          "\n"
          "Other arguments are left to Qt (such as -platform) or ignored.\n"
          "See also tessaly-book, the command-line companion.\n";

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const bool version = std::strcmp(argv[i], "--version") == 0;
        if (!version && std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "-h") != 0)
            continue;
        if (version)
            std::fprintf(out, "tessaly %s\n", kVersion);
        else
            std::fputs(kHelp, out);
        // A full disk or a closed pipe is a failure, not an answer given.
        return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
    }
    return std::nullopt;
}

} // namespace tessaly
