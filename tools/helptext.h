#pragma once

#include <QString>

namespace tessaly::tools {

// The longer text `tessaly-book help NAME` prints after a command's usage line.
// A command file registers its own with a static HelpRegistrar.
void registerHelp(const char* name, const char* text);
QString helpFor(const QString& name); // empty when the command has none

struct HelpRegistrar {
    HelpRegistrar(const char* name, const char* text) { registerHelp(name, text); }
};

} // namespace tessaly::tools
