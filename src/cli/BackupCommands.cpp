// velarin-cli backup DIR [--to FILE], backups DIR and restore DIR FILE --yes:
// the backups of a base, as the program makes them, lists them and puts one
// back in place of the base.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/backup/BaseBackup.h"
#include "core/storage/base/IdeaBase.h"

#include <QFileInfo>
#include <QLocale>

namespace velarin::cli {

namespace {

int runBackup(const QStringList& args)
{
    // Accepts exactly "DIR" or "DIR --to FILE"; any other shape gets the usage.
    const bool toFile = args.size() == 3 && args[1] == QLatin1String("--to");
    if (args.size() != 1 && !toFile)
        return fail(QStringLiteral("usage : velarin-cli backup RÉPERTOIRE [--to FICHIER]"));
    CliSession session(args[0]);
    if (!session.open({false, false}))
        return 1;
    // A relative FILE is made absolute against the current directory; an empty path is passed when
    // there is no --to. takeNow returns the written path, and an empty one means failure and exit
    // code 1.
    const QString written = BaseBackup(session.base()).takeNow(toFile ? QFileInfo(args[2]).absoluteFilePath() : QString());
    if (written.isEmpty())
        return 1;
    out() << written << '\n';
    return 0;
}

// Prints one tab-separated line for each backup: time as yyyy-MM-dd HH:mm, size in French units,
// idea count, then path.
int runBackups(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli backups RÉPERTOIRE"));
    CliSession session(args[0]);
    if (!session.open({false, true}))
        return 1;
    BaseBackup backup(session.base());
    const QLocale french(QLocale::French, QLocale::France);
    for (const BackupEntry& e : backup.backups())
        out() << e.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm")) << '\t' << french.formattedDataSize(e.size) << '\t'
              << backup.ideaCount(e.path) << '\t' << e.path << '\n';
    return 0;
}

int runRestore(const QStringList& args)
{
    if (args.size() != 2 && args.size() != 3)
        return fail(QStringLiteral("usage : velarin-cli restore RÉPERTOIRE SAUVEGARDE --yes"));
    // "restore DIR FILE" without --yes, or with any other third word, is refused with the
    // explanation rather than the usage, and nothing is opened.
    if (args.size() != 3 || args[2] != QLatin1String("--yes"))
        return fail(QStringLiteral("La restauration remplace la base d'idées par la sauvegarde (la base actuelle est "
                                   "gardée en sauvegarde) : ajoutez --yes pour la faire."));
    CliSession session(args[0]);
    if (!session.open({true, false}))
        return 1;
    // The backup path is made absolute before restoring; the result maps to exit code 0 or 1.
    return BaseBackup(session.base()).restore(QFileInfo(args[1]).absoluteFilePath()) ? 0 : 1;
}

const CommandRegistration backupReg{"backup", "RÉPERTOIRE [--to FICHIER]",
                                    "sauvegarde la base d'idées dans son dossier de sauvegardes, ou dans FICHIER, et "
                                    "affiche la copie",
                                    &runBackup};
const CommandRegistration backupsReg{"backups", "RÉPERTOIRE",
                                     "liste les sauvegardes de la base : date, taille, nombre d'idées et fichier",
                                     &runBackups};
const CommandRegistration restoreReg{"restore", "RÉPERTOIRE SAUVEGARDE --yes",
                                     "remplace la base d'idées par une sauvegarde, après avoir gardé la base actuelle "
                                     "en sauvegarde",
                                     &runRestore};

} // namespace

} // namespace velarin::cli
