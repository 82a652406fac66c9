// velarin: the program with its windows.
#include "ui/shell/ProgramShell.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Errors that reach the event loop go to the program's global error handler.
class VelarinApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Null until main assigns it; while it is null, exceptions caught in notify are swallowed
    // without any report.
    velarin::ui::ProgramShell* shell = nullptr;

    // Stops any exception thrown while an event is delivered from unwinding through Qt's event
    // loop; a caught one is reported and the event is answered false, as not handled.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            report(QString::fromUtf8(e.what()));
        } catch (...) {
            report(QStringLiteral("erreur inconnue"));
        }
        return false;
    }

private:
    // Passes the message on only when a shell is attached.
    void report(const QString& text)
    {
        if (shell)
            shell->handleGlobalError(text);
    }
};

const char kUsage[] =
    "Usage : velarin [PLAN]\n\n"
    "Gestion d'idées et production de textes, avec ses fenêtres.\n\n"
    "Arguments :\n"
    "  PLAN         un plan (.pln) : Velarin ouvre la base d'idées de son répertoire et\n"
    "               montre le plan ; sans plan, il propose la base de la dernière fois\n\n"
    "Options :\n"
    "  -h, --help   affiche cette aide\n"
    "  --version    affiche la version\n\n"
    "Environnement :\n"
    "  VELARIN_HELP_DIR\n"
    "               répertoire des pages d'aide, à la place de celui installé avec le\n"
    "               programme (../share/velarin/help depuis le programme)\n";

// "--help" and "--version" answer on the terminal, without a window or a display.
bool answeredOnTerminal(int argc, char** argv)
{
    // Only a single argument can be answered here, so "velarin --help extra" or a plan path goes
    // on to open the program.
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0)
        std::printf("velarin %s\n", VELARIN_VERSION);
    else if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        std::fputs(kUsage, stdout);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (answeredOnTerminal(argc, argv))
        return 0;
    // The application object is built only after the terminal check, so "--help" and "--version"
    // work with no display; the shell pointer stays null until main sets it.
    VelarinApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velarin"));
    QApplication::setApplicationVersion(QStringLiteral(VELARIN_VERSION));
    // French becomes the default locale for every number and date the program formats.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtFrench;
    // Qt's own French texts are loaded from Qt's translations directory; if loading fails the
    // program still runs with Qt's texts untranslated. The translator stays alive until main
    // returns, past exec.
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    velarin::SystemClock clock;
    velarin::ui::ProgramShell shell(clock);
    // Attached before start and exec, so errors caught in notify from then on reach the shell's
    // global error handler.
    app.shell = &shell;
    // The shell gets the arguments without the program name; a false start ends with exit code 0
    // and never enters the event loop.
    if (!shell.start(QApplication::arguments().mid(1)))
        return 0;
    return QApplication::exec();
}
