#pragma once
// velarin-cli's commands.  Each command lives in its own file and registers
// itself with a static CommandRegistration:
//
//     static const CommandRegistration reg{"text", "FICHIER", "affiche le texte brut…", &runText};
//
// A command receives its own arguments (without the command name), writes its
// results to out() and its French error messages to err(), and returns the exit code.
#include <QStringList>
#include <QTextStream>

namespace velarin::cli {

using CommandFunction = int (*)(const QStringList& args);

struct CommandRegistration {
    CommandRegistration(const char* name, const char* arguments, const char* summary,
                        CommandFunction function);
};

QTextStream& out();
QTextStream& err();

// Prints "velarin-cli: message" on standard error and returns 1.
int fail(const QString& message);

// The refusal of an action asked for without --yes.
inline const QString kActionNeedsConfirmation = QStringLiteral(
    "Cette requête est une action qui va modifier définitivement la base de données : ajoutez --yes pour "
    "l'exécuter.");

// Whether the command line began with --allow-server: the person agrees to the
// server of another computer that the base names.
bool serversAllowed();
inline const QString kAllowServerOption = QStringLiteral("--allow-server");

// Runs one command line (arguments[0] is the program); returns the exit code.
int run(const QStringList& arguments);

} // namespace velarin::cli
