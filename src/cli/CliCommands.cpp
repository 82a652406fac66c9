#include "cli/CliCommands.h"

#include <QTextStream>

#include <cstdio>

namespace velarin::cli {

namespace {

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

const char* const kUsage =
    "Usage : velarin-cli COMMANDE [ARGUMENTS]\n"
    "\n"
    "Commandes de Velarin sans fenêtre, pour les scripts et les traitements par lots.\n"
    "\n"
    "Options :\n"
    "  --help       affiche cette aide\n"
    "  --version    affiche la version\n";

} // namespace

int run(const QStringList& arguments)
{
    const QStringList args = arguments.mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        out() << QString::fromUtf8(kUsage);
        out().flush();
        return args.isEmpty() ? 1 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        out() << "velarin-cli " << VELARIN_VERSION << "\n";
        out().flush();
        return 0;
    }
    err() << QStringLiteral("Commande inconnue : %1\n").arg(args.first())
          << QStringLiteral("« velarin-cli --help » donne la liste des commandes.\n");
    err().flush();
    return 2;
}

} // namespace velarin::cli
