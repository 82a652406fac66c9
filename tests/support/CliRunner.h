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

CliResult runCli(const QStringList& args, const QByteArray& input = {});

} // namespace velarin::test
