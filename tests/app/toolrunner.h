#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaly::test {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program of the build tree (tessaly-book) and collects what it printed.
inline ToolRun runTool(
    const QString& program, const QStringList& args, const QString& workingDir = QString())
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("(did not finish)");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline QString bookTool()
{
    return QStringLiteral(TESSALY_BUILD_DIR "/tessaly-book");
}

} // namespace tessaly::test
