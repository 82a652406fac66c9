#include "core/storage/pg/PgErrors.h"

#include "core/storage/pg/PgConnection.h"

#include <libpq-fe.h>

namespace velarin {

namespace {

QString field(const pg_result* result, int code)
{
    return result ? QString::fromUtf8(PQresultErrorField(result, code)) : QString();
}

// CHECK constraints are named "<field>:vide" and "<field>:taille", as in base files.
DbError checkError(const QString& constraint, const QString& message)
{
    if (constraint.endsWith(QLatin1String(":vide")))
        return DbError(DbErr::kEmptyString, QStringLiteral("Le champ « %1 » ne peut pas être une chaîne de longueur nulle.")
                                                .arg(constraint.chopped(5)));
    if (constraint.endsWith(QLatin1String(":taille")))
        return DbError(DbErr::kTooLong, QStringLiteral("Le champ « %1 » est trop petit pour accepter la quantité de "
                                                       "données que vous avez tenté d'ajouter.")
                                            .arg(constraint.chopped(7)));
    return DbError(DbErr::kGeneric, QStringLiteral("Valeur refusée par la base : %1.").arg(message));
}

struct StateError {
    const char* state;
    int number;
    const char* text;
};
const StateError kStates[] = {
    {"23505", DbErr::kDuplicateKey,
     "Les modifications n'ont pas abouti car elles créeraient des doublons dans un index unique (%1)."},
    {"22001", DbErr::kTooLong,
     "Le champ est trop petit pour accepter la quantité de données que vous avez tenté d'ajouter (%1)."},
    {"42P01", DbErr::kTableNotFoundInSql, "Table introuvable : %1."},
    {"42703", DbErr::kTooFewParameters, "Champ inconnu : %1."},
    {"25006", DbErr::kReadOnly, "La base de données ou l'objet est en lecture seule (%1)."},
    {"57014", DbErr::kInterrupted, "L'instruction SQL a été interrompue."},
    {"22P02", DbErr::kTypeMismatch, "Type de données incompatible : %1."},
    {"42804", DbErr::kTypeMismatch, "Type de données incompatible : %1."},
    {"55P03", DbErr::kFileInUse, "La base de données est occupée par un autre programme (%1)."},
    {"40P01", DbErr::kFileInUse, "La base de données est occupée par un autre programme (%1)."},
    {"42P07", DbErr::kObjectExists, "L'objet existe déjà : %1."},
};

} // namespace

DbError pgError(const pg_result* result, const QString& connectionMessage)
{
    const QString state = field(result, PG_DIAG_SQLSTATE);
    QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = connectionMessage.trimmed();
    if (state == QLatin1String("23514"))
        return checkError(field(result, PG_DIAG_CONSTRAINT_NAME), message);
    for (const StateError& e : kStates)
        if (state == QLatin1String(e.state))
            return DbError(e.number, QString::fromUtf8(e.text).arg(message));
    if (state.startsWith(QLatin1String("08")) || state.isEmpty())
        return DbError(DbErr::kConnectFailed, QStringLiteral("La connexion au serveur de bases est perdue : %1.").arg(message));
    if (state.startsWith(QLatin1String("42")))
        return DbError(DbErr::kSqlSyntax, QStringLiteral("Erreur dans l'instruction SQL : %1.").arg(message));
    return DbError(DbErr::kGeneric, QStringLiteral("Erreur de la base de données : %1.").arg(message));
}

DbError pgConnectError(const QString& connect, const QString& message)
{
    return DbError(DbErr::kConnectFailed, QStringLiteral("Connexion impossible au serveur de bases (%1) : %2")
                                              .arg(describeConnection(connect), message.trimmed()));
}

} // namespace velarin
