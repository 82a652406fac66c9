/*
 * Runs a program as a child process and writes the input bytes to its standard input. It then
 * closes that input, so a program reading to the end can go on, and gives it two minutes to end.
 * The result holds the exit code, or -1 when the program crashed, with its output and error output
 * read as UTF-8.
 */
#include "support/CliRunner.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace velarin::test {

namespace {

constexpr int kEndMilliseconds = 120000;

} // namespace

CliResult runProgram(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " cannot start: " << p.errorString().toStdString();
        return {-1, {}, {}};
    }
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(kEndMilliseconds)) {
        ADD_FAILURE() << program.toStdString() << " did not end: " << p.errorString().toStdString();
        p.kill();
        p.waitForFinished();
        return {-1, {}, {}};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

CliResult runCli(const QStringList& args, const QByteArray& input)
{
    return runProgram(QStringLiteral(VELARIN_CLI), args, input);
}

} // namespace velarin::test
