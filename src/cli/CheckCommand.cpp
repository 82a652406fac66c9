// velarin-cli check DIR: the consistency check of the base of DIR;
// velarin-cli repair DIR: what can be read of it copied into a fresh file that takes its place, or,
// on a server, what the check finds missing created again.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/backup/BaseBackup.h"
#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteEngine.h"
#include "core/storage/pg/PgEngine.h"

#include <QDateTime>
#include <QFileInfo>

namespace velarin::cli {

namespace {

// Runs work on the base of the one directory given, named as people may see it.
template <typename Work> int onBaseFile(const QStringList& args, const char* command, Work work)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli %1 RÉPERTOIRE").arg(QLatin1String(command)));
    CliSession session(args[0]);
    if (!session.serverAgreed())
        return 1;
    if (!session.baseExists())
        return fail(QStringLiteral("aucune base d'idées dans « %1 »").arg(args[0]));
    return work(session, session.fileName(), session.shownName());
}

int runCheck(const QStringList& args)
{
    return onBaseFile(args, "check", [&](CliSession& session, const QString& base, const QString& file) {
        Engine& engine = session.engine();
        QString report;
        if (!engine.checkDatabase(base, &report)) {
            err() << report << '\n';
            return fail(QStringLiteral("la base d'idées %1 est endommagée ; « velarin-cli repair %2 » récupère "
                                       "ce qui est lisible").arg(file, args[0]));
        }
        // The server's check has looked at the tables already.
        if (const QStringList missing = isServerAddress(base) ? QStringList() : SqliteEngine().missingParts(base);
            !missing.isEmpty()) {
            err() << missing.join(QLatin1Char('\n')) << '\n';
            return fail(QStringLiteral("la base d'idées %1 est incomplète ; « velarin-cli repair %2 » la complète")
                            .arg(file, args[0]));
        }
        out() << QStringLiteral("La base d'idées %1 est en bon état.").arg(file) << '\n';
        return 0;
    });
}

// When the copy of a damaged file was last written; invalid when there is none.
QDateTime damagedCopyTime(const QString& base)
{
    return QFileInfo(SqliteEngine::damagedCopyName(base)).lastModified();
}

int runRepair(const QStringList& args)
{
    return onBaseFile(args, "repair", [](CliSession& session, const QString& base, const QString& file) {
        Engine& engine = session.engine();
        // A sound base that lacks some part is backed up before it is mended; a
        // damaged file is kept as it is beside its repaired copy.
        if (engine.checkDatabase(base) && !BaseBackup(session.base()).beforeRisk())
            return 1;
        const QDateTime copyBefore = damagedCopyTime(base);
        try {
            if (!engine.repairDatabase(base)) {
                out() << QStringLiteral("La base d'idées %1 est en bon état : rien à réparer.").arg(file) << '\n';
                return 0;
            }
        } catch (const DbError& e) {
            return fail(QStringLiteral("la base d'idées %1 n'a pas pu être réparée : %2").arg(file, e.description()));
        }
        // A server, and a sound file lacking some part, are mended in place; a
        // damaged file is replaced by its readable copy.
        if (isServerAddress(base) || damagedCopyTime(base) == copyBefore)
            out() << QStringLiteral("La base d'idées %1 a été réparée.").arg(file) << '\n';
        else
            out() << QStringLiteral("La base d'idées %1 a été réparée ; le fichier endommagé est gardé sous %2.")
                         .arg(file, SqliteEngine::damagedCopyName(file))
                  << '\n';
        return 0;
    });
}

const CommandRegistration checkReg{"check", "RÉPERTOIRE",
                                   "vérifie la base d'idées (code de sortie non nul si elle est endommagée)",
                                   &runCheck};
const CommandRegistration repairReg{"repair", "RÉPERTOIRE",
                                    "répare la base d'idées endommagée en gardant ce qui est lisible", &runRepair};

} // namespace

} // namespace velarin::cli
