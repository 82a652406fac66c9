// velarin-dde [--name NAME] [--topic System] COMMAND
// Sends COMMAND to the program answering as org.velarin.NAME (default
// "velarin").  Exit status: 0 accepted, 1 refused (the reason on standard
// error), 2 no program answers.
#include "DdeClient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace velarin;

namespace {

// Standard error carries the program's own French answer only: the bus
// library's notices (some come while the program ends) are not for the person.
void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

const char kUsage[] = "Usage : velarin-dde [--name NOM] [--topic System] 'commande'\n";

const char kHelp[] =
    "\nEnvoie une commande à Velarin par le bus de session.\n\n"
    "Arguments :\n"
    "  commande       la commande, par exemple 'reach{1A2B}'\n\n"
    "Options :\n"
    "  --name NOM     le programme qui répond comme org.velarin.NOM (velarin)\n"
    "  --topic SUJET  le sujet (System)\n"
    "  -h, --help     affiche cette aide\n"
    "  --version      affiche la version\n\n"
    "Code de sortie : 0 commande acceptée, 1 refusée (la raison sur la sortie d'erreur),\n"
    "2 aucun programme ne répond.\n";

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velarin-dde"));
    QCommandLineParser parser;
    // The texts of the options are those of kHelp.
    const QCommandLineOption name(QStringLiteral("name"), QString(), QStringLiteral("NOM"),
                                  QStringLiteral("velarin"));
    const QCommandLineOption topic(QStringLiteral("topic"), QString(), QStringLiteral("SUJET"),
                                   QStringLiteral("System"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOptions({name, topic, help, version});
    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(help)) {
        out << QString::fromUtf8(kUsage) << QString::fromUtf8(kHelp);
        return 0;
    }
    if (parsed && parser.isSet(version)) {
        out << "velarin-dde " << VELARIN_VERSION << '\n';
        return 0;
    }
    if (!parsed || parser.positionalArguments().size() != 1) {
        err << QString::fromUtf8(kUsage);
        return DdeOutcome::Refused;
    }
    const DdeOutcome outcome =
        sendDdeCommand(parser.value(name), parser.value(topic), parser.positionalArguments().first());
    if (!outcome.message.isEmpty())
        err << outcome.message << '\n';
    return outcome.status;
}
