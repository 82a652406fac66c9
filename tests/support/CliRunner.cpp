#include "support/CliRunner.h"

#include <QProcess>

namespace velarin::test {

CliResult runCli(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(QStringLiteral(VELARIN_CLI), args);
    p.waitForStarted();
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace velarin::test
