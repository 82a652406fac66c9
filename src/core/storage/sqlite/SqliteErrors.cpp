/*
 * Turns a failed SQLite call into a DbError that carries one of the engine's error numbers and a
 * French message. sqliteError picks the case from the primary result code and, for constraint
 * failures, from the extended code. A unique or primary-key failure becomes a duplicate key, and a
 * CHECK failure goes to checkError, which reads the constraint name. Anything not matched falls to
 * plainError, which matches the start of SQLite's message.
 */
#include "core/storage/sqlite/SqliteErrors.h"

#include <sqlite3.h>

namespace velarin {

namespace {

// CHECK constraints are named "<field>:vide" and "<field>:taille" (see SqliteSchema).
DbError checkError(const QString& message)
{
    static const QString prefix = QStringLiteral("CHECK constraint failed: ");
    // When the message lacks the prefix, the whole message is taken as the constraint name.
    QString name = message.startsWith(prefix) ? message.mid(prefix.size()) : message;
    // For example, "CHECK constraint failed: Titre:vide" gives "Titre:vide", and chopped(5)
    // removes ":vide" to leave "Titre"; ":taille" below is 7 characters.
    if (name.endsWith(QLatin1String(":vide")))
        return DbError(DbErr::kEmptyString,
                       QStringLiteral("Le champ « %1 » ne peut pas être une chaîne de longueur nulle.")
                           .arg(name.chopped(5)));
    if (name.endsWith(QLatin1String(":taille")))
        return DbError(DbErr::kTooLong,
                       QStringLiteral("Le champ « %1 » est trop petit pour accepter la quantité de "
                                      "données que vous avez tenté d'ajouter.")
                           .arg(name.chopped(7)));
    return DbError(DbErr::kGeneric, QStringLiteral("Valeur refusée par la base : %1.").arg(message));
}

DbError plainError(int rc, const QString& message)
{
    // section(':', 1) keeps everything after the first colon, so "no such table: Idée" names
    // "Idée".
    if (message.startsWith(QLatin1String("no such table")))
        return DbError(DbErr::kTableNotFoundInSql,
                       QStringLiteral("Table introuvable : %1.").arg(message.section(QLatin1Char(':'), 1).trimmed()));
    if (message.startsWith(QLatin1String("no such column")))
        return DbError(DbErr::kTooFewParameters,
                       QStringLiteral("Champ inconnu : %1.").arg(message.section(QLatin1Char(':'), 1).trimmed()));
    // Any other plain SQLITE_ERROR is reported as a syntax error. Other codes stay generic,
    // including constraint kinds not matched above.
    if (rc == SQLITE_ERROR)
        return DbError(DbErr::kSqlSyntax, QStringLiteral("Erreur dans l'instruction SQL : %1.").arg(message));
    return DbError(DbErr::kGeneric, QStringLiteral("Erreur de la base de données : %1.").arg(message));
}

} // namespace

DbError sqliteError(sqlite3* db, int rc)
{
    // With a null db, only the generic text for rc is available, not the connection's own last
    // message.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Without a connection, rc itself serves as the extended code, so callers may pass an extended
    // code there.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // Extended codes keep the primary code in their low byte: SQLITE_CONSTRAINT_UNIQUE (2067) &
    // 0xff is 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
            return DbError(DbErr::kDuplicateKey,
                           QStringLiteral("Les modifications n'ont pas abouti car elles créeraient des "
                                          "doublons dans un index unique (%1).").arg(message));
        if (extended == SQLITE_CONSTRAINT_CHECK)
            return checkError(message);
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbError(DbErr::kDamagedBase,
                       QStringLiteral("La base de données est endommagée ou n'est pas une base d'idées."));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(DbErr::kFileInUse,
                       QStringLiteral("La base de données est occupée par un autre programme."));
    case SQLITE_READONLY:
        return DbError(DbErr::kReadOnly,
                       QStringLiteral("La base de données ou l'objet est en lecture seule."));
    case SQLITE_INTERRUPT:
        return DbError(DbErr::kInterrupted, QStringLiteral("L'instruction SQL a été interrompue."));
    case SQLITE_CANTOPEN:
        return DbError(DbErr::kFileNotFound, QStringLiteral("Impossible d'ouvrir le fichier de la base."));
    default: break;
    }
    return plainError(rc & 0xff, message);
}

} // namespace velarin
