#pragma once

// What a test needs from the machine (shared files, a built tool, a way to make a file
// read-only) and cannot make itself. Without it the test skips and says why; in CI (CI set to
// anything but false or 0), where everything must be there, it fails instead.
#include <QByteArray>
#include <QTest>

namespace tessaly::test {

inline bool inCi()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != "false" && ci != "0";
}

} // namespace tessaly::test

#define SKIP_OR_FAIL_IN_CI(reason)                                                                 \
    do {                                                                                           \
        const QByteArray why_ = QByteArray(reason);                                                \
        if (tessaly::test::inCi())                                                                 \
            QFAIL(QByteArray("CI is set, so this may not be left out: " + why_).constData());      \
        QSKIP(why_.constData());                                                                   \
    } while (false)
