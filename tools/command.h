#pragma once

#include <QStringList>
#include <QTextStream>
#include <vector>

namespace tessaly::tools {

// Exit codes: 0 done (or the book is sound), 1 the command failed or found problems,
// 2 the command line was not understood.
inline constexpr int kUsageError = 2;

// One subcommand of tessaly-book; each lives in a file of its own and registers itself.
struct Command {
    const char* name;
    const char* usage; // one line, e.g. "find BOOK TEXT [--whole-word]"
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
    const char* help; // the longer text `tessaly-book help NAME` prints after the usage line
};

std::vector<Command>& registry();

// Prints "usage: tessaly-book USAGE" and gives the exit code for a command line not understood.
int usageError(QTextStream& err, const char* usage);

struct Registrar {
    explicit Registrar(const Command& c) { registry().push_back(c); }
};

} // namespace tessaly::tools
