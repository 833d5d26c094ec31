// A program whose event loop never runs after a termination signal: it stands for one held up by
// a box nobody answers or a read that does not end, to see that the signal still ends it.
#include "app/signalwatcher.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tessaly::SignalWatcher watcher(nullptr, 1);
    if (!watcher.isInstalled())
        return 3;
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
