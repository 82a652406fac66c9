// velarin-cli: headless commands over the idea base, for scripts and batch work.
#include "cli/CliCommands.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velarin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELARIN_VERSION));
    return velarin::cli::run(QCoreApplication::arguments());
}
