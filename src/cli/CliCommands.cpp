/*
 * Keeps the table of commands, which each command file fills through a static CommandRegistration,
 * and sends one command line to them. run() drops the program name and a leading --allow-server,
 * answers --help, -h and --version itself, then calls the registered function with the remaining
 * arguments. An empty or unknown command exits with 2, and a command's own code is passed through.
 * out() and err() are shared streams on stdout and stderr, flushed before run() returns.
 */
#include "cli/CliCommands.h"
#include "core/config/HelpPages.h"

#include <QMap>

#include <cstdio>

namespace velarin::cli {

namespace {

struct Command {
    QString arguments;
    QString summary;
    CommandFunction function;
};

// A function-local static, so the map exists before any registration runs, whatever order the
// files' static objects are built in.
QMap<QString, Command>& registry()
{
    static QMap<QString, Command> commands;
    return commands;
}

void printUsage()
{
    out() << QStringLiteral("Usage : velarin-cli COMMANDE [ARGUMENTS]\n\n"
                            "Commandes de Velarin sans fenêtre, pour les scripts et les "
                            "traitements par lots.\n\nCommandes :\n");
    // QMap keeps its keys sorted, so the help lists the commands alphabetically.
    for (auto it = registry().cbegin(); it != registry().cend(); ++it)
        out() << "  " << it.key() << ' ' << it->arguments << "\n      " << it->summary << '\n';
    out() << QStringLiteral("\nOptions :\n  --help       affiche cette aide\n"
                            "  --version    affiche la version\n"
                            "  --allow-server COMMANDE ...\n"
                            "      se connecte au serveur de bases d'un autre ordinateur que nomme la base "
                            "(son Connect) ; l'accord est gardé pour cette base, comme dans Velarin\n");
    const QString help = HelpPages::findDirectory();
    out() << QStringLiteral("\nPages d'aide de Velarin : %1\n")
                 .arg(help.isEmpty() ? QStringLiteral("introuvables") : help);
    out().flush();
}

} // namespace

CommandRegistration::CommandRegistration(const char* name, const char* arguments,
                                         const char* summary, CommandFunction function)
{
    // A second registration under the same name replaces the first.
    registry().insert(QString::fromUtf8(name),
                      {QString::fromUtf8(arguments), QString::fromUtf8(summary), function});
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

namespace {
bool allowServers = false;
} // namespace

bool serversAllowed() { return allowServers; }

int fail(const QString& message)
{
    err() << "velarin-cli: " << message << '\n';
    err().flush();
    return 1;
}

int run(const QStringList& arguments)
{
    QStringList args = arguments.mid(1);
    // Only the first argument is taken as this option; placed after the command name, it reaches
    // the command as one of its own arguments.
    allowServers = !args.isEmpty() && args.first() == kAllowServerOption;
    if (allowServers)
        args.removeFirst();
    if (args.isEmpty()) {
        printUsage();
        return 2;
    }
    const QString& name = args.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printUsage();
        return 0;
    }
    if (name == QLatin1String("--version")) {
        out() << "velarin-cli " << VELARIN_VERSION << '\n';
        out().flush();
        return 0;
    }
    const auto it = registry().constFind(name);
    if (it == registry().cend()) {
        fail(QStringLiteral("commande inconnue : %1 (« velarin-cli --help » donne la liste "
                            "des commandes)").arg(name));
        return 2;
    }
    const int code = it->function(args.mid(1));
    out().flush();
    err().flush();
    return code;
}

} // namespace velarin::cli
