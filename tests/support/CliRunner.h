#pragma once
// Runs velarin-cli as a separate process, as scripts do.
#include <QString>
#include <QStringList>

namespace velarin::test {

struct CliResult {
    int code;
    QString out;
    QString err;
};

// Runs the program with the arguments and the standard input given.  A program
// that cannot start, or does not end within two minutes, fails the test (the
// result's code is then -1).
CliResult runProgram(const QString& program, const QStringList& args, const QByteArray& input = {});
CliResult runCli(const QStringList& args, const QByteArray& input = {});

} // namespace velarin::test
