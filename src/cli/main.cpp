// velarin-cli: headless commands over the idea base, for scripts and batch work.
#include "cli/CliCommands.h"

#include <QGuiApplication>

#include <memory>

namespace {

// Printing lays text out in the desktop's fonts, which only a graphical
// application reaches; without a display it runs off screen.
bool needsFonts(int argc, char** argv) { return argc > 1 && qstrcmp(argv[1], "print") == 0; }

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (needsFonts(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velarin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELARIN_VERSION));
    return velarin::cli::run(QCoreApplication::arguments());
}
