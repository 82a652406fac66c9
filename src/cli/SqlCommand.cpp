// velarin-cli sql DIR STATEMENT: runs a Jet SQL statement on the base of DIR.
#include "cli/CliCells.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/storage/DbError.h"
#include "core/storage/JetSqlTranslator.h"

namespace velarin::cli {

namespace {

int runSql(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli sql RÉPERTOIRE INSTRUCTION"));
    CliSession session(args[0]);
    try {
        const bool selection = JetSqlTranslator::translate(args[1]).kind == QueryDef::Select;
        if (!session.open({false, selection}))
            return 1;
        Database& db = *session.base().database();
        if (selection)
            printRows(*db.openSnapshot(args[1]));
        else
            out() << db.execute(args[1]) << '\n';
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

const CommandRegistration reg{"sql", "RÉPERTOIRE INSTRUCTION",
                              "exécute une instruction SQL (Jet) sur la base : une sélection affiche ses lignes "
                              "(champs séparés par des tabulations), une action le nombre de lignes modifiées",
                              &runSql};

} // namespace

} // namespace velarin::cli
