#include "command.h"

namespace tessaly::tools {

std::vector<Command>& registry()
{
    static std::vector<Command> commands;
    return commands;
}

} // namespace tessaly::tools
