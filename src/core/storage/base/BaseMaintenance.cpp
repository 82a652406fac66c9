/*
 * Runs the compaction and repair commands on the open IdeaBase. compactBase saves the current
 * idea, asks, and takes a backup. It then cleans, rebuilds the key table and compacts, and
 * compactFile reopens the base. On a DbError it closes the base, removes the temporary file,
 * reports and reopens. repairBase closes, repairs, reports any error and reopens. The three
 * callbacks set from outside run only when installed.
 */
#include "core/storage/base/BaseMaintenance.h"
#include "core/storage/PlainTextIndex.h"

#include "core/backup/BaseBackup.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/sqlite/SqliteFiles.h"
#include "core/storage/TransactionGuard.h"
#include "core/storage/pg/PgEngine.h"

namespace velarin {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

bool BaseMaintenance::confirm(const QString& question)
{
    if (m_saveCurrentIdea)
        m_saveCurrentIdea();
    // Only a Yes answer counts as consent.
    return m_base.errors().showMessage(question, int{Msg::YesNo} | Msg::Question) == Msg::AnswerYes;
}

bool BaseMaintenance::compactBase()
{
    const QString question =
        QStringLiteral("Vous avez demandé le compactage de la base de données. Cette opération peut durer longtemps.")
        + kCrLf + QStringLiteral("Assurez vous que vous possédez une copie de sauvegarde du fichier: ")
        + shownLocation(m_base.location()) + kCrLf + kCrLf
        + QStringLiteral("Par ailleurs, si vous utilisez Morvelle en réseau, vous devez vous assurer qu'aucun "
                         "utilisateur ne travaille en ce moment avec Morvelle.")
        + QStringLiteral("\r\n\n\r") + QStringLiteral("Voulez-vous compacter?");
    // The backup is taken only after a Yes; a failed backup stops the command before anything
    // changes.
    if (!confirm(question) || !BaseBackup(m_base).beforeRisk())
        return false;
    const QString temp = m_base.compactFileName();
    try {
        const BusyGuard busy(m_base.status(), QStringLiteral("Nettoyage de la base d'idées"));
        // Cleaning and rebuilding need the base open; compactFile closes it, so it comes last.
        clean();
        rebuildKeyTable();
        compactFile();
    } catch (const DbError& e) {
        // The base is closed whichever step failed, so reopening below starts from a closed base.
        m_base.closeIdeaBase();
        // The base file is replaced in one rename, so the temporary file is never its only copy.
        if (!m_base.onServer())
            removeDatabaseFiles(temp);
        m_base.errors().reportError(QStringLiteral("Erreur au cours du compactage de la base d'idées: ") + e.description(),
                                    true);
        // The base file was left as it was: the person goes on working with it.
        m_base.openIdeaBase();
        return false;
    }
    return true;
}

void BaseMaintenance::clean()
{
    Database* db = m_base.database();
    if (!db)
        return;
    // These delete rows whose key begins with P, and ideas whose text and title are both empty.
    const char* statements[] = {
        "DELETE * FROM Idée WHERE Idée.Cluq Like'P*';",
        "DELETE * FROM Référence WHERE Référence.DocRef Like'P*';",
        "DELETE * FROM Document WHERE Document.DocRef Like'P*';",
        "DELETE * FROM Idée WHERE Idée.Texte = '' AND Idée.Titre = '';",
    };
    for (const char* sql : statements) {
        // Each statement runs alone, so one that fails does not keep the others from running.
        try {
            db->execute(QString::fromUtf8(sql));
        } catch (const DbError&) {
            // Cleaning never stops the command (a base may have no table Document).
        }
    }
}

void BaseMaintenance::rebuildKeyTable()
{
    // Without the key table's builder the key rows are kept as they are rather than lost.
    if (!m_buildKeyRows)
        return;
    Database* db = m_base.database();
    if (!db)
        throw DbError(DbErr::kObjectInvalid, QStringLiteral("La base d'idées n'est pas ouverte."));
    const BusyGuard busy(m_base.status(), QStringLiteral("Réfection du système d'analyse"));
    TransactionGuard transaction(*db);
    // The delete and the rebuild share one transaction. If a builder call throws, the guard rolls
    // back and the old key rows stay.
    db->execute(QStringLiteral("DELETE * FROM Analyse;"));
    auto ideas = db->openSnapshot(QStringLiteral("SELECT Cluq,Analyse FROM Idée"));
    for (; !ideas->eof(); ideas->moveNext())
        m_buildKeyRows(ideas->value(0).toString(), ideas->value(1).toString());
    transaction.commit();
}

void BaseMaintenance::compactFile()
{
    const QString file = m_base.location();
    const QString temp = m_base.compactFileName();
    // The base is closed before the engine compacts it.
    m_base.closeIdeaBase();
    const BusyGuard busy(m_base.status(), QStringLiteral("Compactage de la base d'idées"));
    if (m_base.onServer()) {
        // The server compacts its tables in place: no file is written here.
        m_base.engine().compactDatabase(file, QString());
    } else {
        // A leftover temporary file from an earlier run is removed so that compactDatabase writes
        // a fresh one.
        removeDatabaseFiles(temp);
        m_base.engine().compactDatabase(file, temp);
        // The compacted copy then takes the base file's place.
        replaceDatabaseFile(temp, file);
    }
    // The word index is rebuilt only when the reopening worked and the base may be written.
    if (m_base.openIdeaBase() && !m_base.readOnly())
        m_base.database()->plainTextIndex()->rebuild(m_base.status());
}

void BaseMaintenance::repairBase(bool ask)
{
    if (ask) {
        const QString question =
            QStringLiteral("Vous avez demandé la réparation de la base de données. Cette opération peut durer "
                           "longtemps.")
            + kCrLf + kCrLf
            + QStringLiteral("Si vous utilisez Morvelle en réseau, vous devez vous assurer qu'aucun utilisateur ne "
                             "travaille en ce moment avec Morvelle.")
            + QStringLiteral("\r\n\n\r") + QStringLiteral("Voulez-vous réparer?");
        if (!confirm(question))
            return;
    }
    // The backup is taken even when no question is asked.
    if (!BaseBackup(m_base).beforeRisk())
        return;
    m_base.closeIdeaBase();
    try {
        // The text is empty when the person was asked and set only for an unasked repair.
        m_base.repairFile(ask ? QString() : QStringLiteral("Réparation de la base de données"));
    } catch (const DbError& e) {
        m_base.errors().reportError(QStringLiteral("Erreur au cours de la réparation de la base d'idées: ")
                                        + e.description(),
                                    true);
    }
    // The reopen hook runs only after a successful opening; its result is ignored.
    if (m_base.openIdeaBase() && m_reopenWithOptions)
        m_reopenWithOptions();
}

} // namespace velarin
