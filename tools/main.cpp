#include "command.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

using namespace tessaly::tools;

namespace {

std::vector<Command> sortedCommands()
{
    std::vector<Command> commands = registry();
    std::sort(commands.begin(), commands.end(),
        [](const Command& a, const Command& b) { return qstrcmp(a.name, b.name) < 0; });
    return commands;
}

void printUsage(QTextStream& s)
{
    s << "usage: tessaly-book COMMAND [ARGUMENTS]\n\n"
         "The command-line companion of Tessaly: makes, reads, searches and checks book files.\n\n"
         "Commands:\n";
    for (const Command& c : sortedCommands())
        s << "  " << c.usage << '\n';
    s << "  help [COMMAND]\n"
         "  --version\n\n"
         "Exit codes: 0 done, 1 failed (or problems found), 2 command line not understood.\n"
         "Run 'tessaly-book help COMMAND' for more about one command.\n";
}

const Command* findCommand(const QString& name)
{
    for (const Command& c : registry()) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

int help(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) {
        printUsage(out);
        return 0;
    }
    const Command* c = findCommand(args.first());
    if (!c) {
        err << "tessaly-book: no command named '" << args.first() << "'\n";
        return kUsageError;
    }
    out << "usage: tessaly-book " << c->usage << '\n';
    if (c->help != nullptr && *c->help != '\0')
        out << '\n' << QString::fromUtf8(c->help);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A search reads a book through in parts of much the same size: freed memory is kept for the
    // next part, not handed back to the system to be faulted in again. All goes back at exit.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        printUsage(err);
        return kUsageError;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--version")) {
        out << "tessaly-book " << tessaly::kVersion << '\n';
        return 0;
    }
    if (name == QLatin1String("help") || name == QLatin1String("--help")
        || name == QLatin1String("-h"))
        return help(args, out, err);

    const Command* c = findCommand(name);
    if (!c) {
        err << "tessaly-book: unknown command '" << name << "'\n\n";
        printUsage(err);
        return kUsageError;
    }
    return c->run(args, out, err);
}
