// velarin-cli sql DIR STATEMENT [--yes]: runs one Jet SQL selection, or one
// action (DELETE, UPDATE, INSERT) confirmed by --yes, on the base of DIR.
// Nothing else runs from here: no change of the schema, no engine command.
#include "cli/CliCells.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/backup/BaseBackup.h"
#include "core/sql/QueryRunner.h"
#include "core/storage/DbError.h"
#include "core/storage/jet/JetSqlTranslator.h"

namespace velarin::cli {

namespace {

bool isAction(int kind) { return kind == QueryDef::Delete || kind == QueryDef::Update || kind == QueryDef::Append; }

// Why the statement is not run from the command line; empty when it may run.
QString refusal(const JetTranslation& t, bool confirmed)
{
    if (!t.parameters.isEmpty())
        return QStringLiteral("une instruction à paramètres s'enregistre (« save-query ») puis s'exécute par "
                              "« query » avec ses valeurs.");
    if (isAction(t.kind))
        return confirmed ? QString() : kActionNeedsConfirmation;
    if (t.kind == QueryDef::Select)
        return {};
    if (t.kind == QueryDef::Ddl)
        return QStringLiteral("instruction refusée : une table, un champ ou un index s'ajoute dans l'éditeur SQL de "
                              "Velarin, après confirmation, pas depuis la ligne de commande.");
    return QStringLiteral("instruction refusée : seules une sélection (SELECT) ou une action (DELETE, UPDATE, "
                          "INSERT) s'exécutent ici, une seule à la fois.");
}

int runSql(const QStringList& args)
{
    const bool confirmed = args.size() == 3 && args[2] == QLatin1String("--yes");
    if (args.size() != 2 && !confirmed)
        return fail(QStringLiteral("usage : velarin-cli sql RÉPERTOIRE INSTRUCTION [--yes]"));
    CliSession session(args[0]);
    try {
        const JetTranslation translated = JetSqlTranslator::translate(args[1]);
        if (const QString why = refusal(translated, confirmed); !why.isEmpty())
            return fail(why);
        const bool selection = translated.kind == QueryDef::Select;
        if (!session.open({false, selection}))
            return 1;
        Database& db = *session.base().database();
        if (selection) {
            printRows(*db.openSnapshot(args[1]));
            return 0;
        }
        if (!BaseBackup(session.base()).beforeRisk())
            return 1;
        requireTableFree(db, args[1]);
        out() << db.execute(args[1]) << '\n';
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

const CommandRegistration reg{"sql", "RÉPERTOIRE INSTRUCTION [--yes]",
                              "exécute une instruction SQL (Jet) sur la base : une sélection affiche ses lignes "
                              "(champs séparés par des tabulations), une action (DELETE, UPDATE, INSERT), "
                              "confirmée par --yes, le nombre de lignes modifiées",
                              &runSql};

} // namespace

} // namespace velarin::cli
