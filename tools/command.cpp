#include "command.h"

namespace tessaly::tools {

std::vector<Command>& registry()
{
    static std::vector<Command> commands;
    return commands;
}

int usageError(QTextStream& err, const char* usage)
{
    err << "usage: tessaly-book " << usage << '\n';
    return kUsageError;
}

} // namespace tessaly::tools
