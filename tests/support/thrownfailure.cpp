// QtTest meets an exception that leaves a test function by failing that function ("Caught
// unhandled exception") and then throwing it on out of main(), which ends the whole run by
// std::terminate with SIGABRT and a core, and never says what was thrown. Every test executable
// is linked with QTest::qExec wrapped (tests/support/CMakeLists.txt), so the run ends here
// instead: with what was thrown, a BookError's message above all, and a failing status.
#include "formats/booksource.h"

#include <QObject>
#include <cstdio>
#include <exception>

namespace {

int reportThrown(const char* what, const QString& message)
{
    std::fprintf(stderr, "FAIL!  : the run ended on a %s: %s\n", what, qUtf8Printable(message));
    std::fflush(stderr);
    return 1;
}

} // namespace

int realExec(QObject* test, int argc, char** argv) __asm__("__real__ZN5QTest5qExecEP7QObjectiPPc");
int wrappedExec(QObject* test, int argc, char** argv) __asm__(
    "__wrap__ZN5QTest5qExecEP7QObjectiPPc");

int wrappedExec(QObject* test, int argc, char** argv)
{
    try {
        return realExec(test, argc, argv);
    } catch (const tessaly::BookError& e) {
        return reportThrown("BookError", e.message());
    } catch (const std::exception& e) {
        return reportThrown("std::exception", QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return reportThrown("exception", QStringLiteral("of an unknown type"));
    }
}
