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

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velarin-dde"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Envoie une commande à Velarin par le bus de session."));
    parser.addHelpOption();
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Nom du programme (velarin)."),
                                  QStringLiteral("NOM"), QStringLiteral("velarin"));
    const QCommandLineOption topic(QStringLiteral("topic"), QStringLiteral("Sujet (System)."),
                                   QStringLiteral("SUJET"), QStringLiteral("System"));
    parser.addOption(name);
    parser.addOption(topic);
    parser.addPositionalArgument(QStringLiteral("commande"), QStringLiteral("La commande, par exemple 'reach{1A2B}'."));
    parser.process(app);
    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << "Usage : velarin-dde [--name NOM] [--topic System] 'commande'\n";
        return DdeOutcome::Refused;
    }
    const DdeOutcome outcome =
        sendDdeCommand(parser.value(name), parser.value(topic), parser.positionalArguments().first());
    if (!outcome.message.isEmpty())
        err << outcome.message << '\n';
    return outcome.status;
}
