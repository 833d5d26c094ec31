#pragma once

#include <QStringList>
#include <QTextStream>

#include <vector>

namespace tessaly::tools {

// One subcommand of tessaly-book; each lives in a file of its own and registers itself.
struct Command {
    const char* name;
    const char* usage; // one line, e.g. "find BOOK TEXT [--whole-word]"
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
};

std::vector<Command>& registry();

struct Registrar {
    explicit Registrar(const Command& c) { registry().push_back(c); }
};

} // namespace tessaly::tools
