/*
 * Turns libpq failures into DbError numbers with French messages. pgError reads a result's
 * SQLSTATE and primary message, using the connection's message when the result has none. It then
 * decides in order: CHECK violations by constraint name, then the state table, then
 * lost-connection states, then class 42 as syntax, and anything else as generic. The other
 * functions build the lost, renewed and connection-failure errors that the connection and database
 * code throw.
 */
#include "core/storage/pg/PgErrors.h"

#include "core/storage/ConnectionLoss.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgSchema.h"

#include <libpq-fe.h>

namespace velarin {

namespace {

QString field(const pg_result* result, int code)
{
    // A null result gives an empty text, so a failure without a result ends up with an empty state
    // below.
    return result ? QString::fromUtf8(PQresultErrorField(result, code)) : QString();
}

// CHECK constraints are named "<field>:vide" and "<field>:taille", as in base files.
DbError checkError(const QString& constraint, const QString& message)
{
    const QString empty = QStringLiteral(":vide");
    const QString size = QStringLiteral(":taille");
    // For a constraint named "Title:vide" the message names the field that fieldOfRule takes from
    // that name.
    if (constraint.endsWith(empty))
        return DbError(DbErr::kEmptyString, QStringLiteral("Le champ « %1 » ne peut pas être une chaîne de longueur nulle.")
                                                .arg(PgSchema::fieldOfRule(constraint, empty)));
    if (constraint.endsWith(size))
        return DbError(DbErr::kTooLong, QStringLiteral("Le champ « %1 » est trop petit pour accepter la quantité de "
                                                       "données que vous avez tenté d'ajouter.")
                                            .arg(PgSchema::fieldOfRule(constraint, size)));
    // Any other CHECK constraint keeps only the server's message.
    return DbError(DbErr::kGeneric, QStringLiteral("Valeur refusée par la base : %1.").arg(message));
}

struct StateError {
    const char* state;
    int number;
    const char* text;
};
// Searched in order, and the first equal state wins; two states map to kTypeMismatch, and %1
// receives the server's message.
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
    {"55P03", DbErr::kFileInUse,
     "La base de données est occupée par un autre programme : le délai d'attente est dépassé (%1)."},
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
    // 23514 is decided by the constraint's name, so it is tested before the table.
    if (state == QLatin1String("23514"))
        return checkError(field(result, PG_DIAG_CONSTRAINT_NAME), message);
    for (const StateError& e : kStates)
        if (state == QLatin1String(e.state))
            return DbError(e.number, QString::fromUtf8(e.text).arg(message));
    // 08: the connection broke; 57P01 to 57P03: the server is stopping or starting.
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) || state.isEmpty())
        return pgLostError(message);
    // States of class 42 not listed in the table fall here.
    if (state.startsWith(QLatin1String("42")))
        return DbError(DbErr::kSqlSyntax, QStringLiteral("Erreur dans l'instruction SQL : %1.").arg(message));
    return DbError(DbErr::kGeneric, QStringLiteral("Erreur de la base de données : %1.").arg(message));
}

DbError pgLostError(const QString& message)
{
    return DbError(DbErr::kConnectionLost,
                   QStringLiteral("La connexion au serveur de bases a été perdue (%1).").arg(message.trimmed()));
}

DbError pgRenewedError()
{
    return DbError(DbErr::kConnectionRenewed, QStringLiteral("La connexion au serveur de bases a été perdue, puis "
                                                             "rétablie : les verrous qu'elle tenait sont à reprendre."));
}

DbError pgConnectError(const QString& connect, const QString& message)
{
    // libpq's timeout text is replaced by a message of its own, without the library's wording.
    if (message.contains(QLatin1String("timeout expired")))
        return DbError(DbErr::kConnectFailed,
                       QStringLiteral("Le serveur de bases (%1) n'a pas répondu dans le délai permis.")
                           .arg(describeConnection(connect)));
    return DbError(DbErr::kConnectFailed, QStringLiteral("Connexion impossible au serveur de bases (%1) : %2")
                                              .arg(describeConnection(connect), message.trimmed()));
}

} // namespace velarin
