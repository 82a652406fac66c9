// velarin-cli save-query DIR NAME --kind SEL|ACT|FTL|IMP|EXP [--replace] STATEMENT
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/sql/QueryKind.h"
#include "core/sql/SavedQueries.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::cli {

namespace {

const char* const kUsage = "usage : velarin-cli save-query RÉPERTOIRE NOM --kind SEL|ACT|FTL|IMP|EXP "
                           "[--replace] INSTRUCTION";

// Only a three-letter name whose type from typeOfName is not Normal is accepted; a name of any
// other length is refused even when typeOfName maps it to a type.
std::optional<QueryType> kindOf(const QString& text)
{
    const QueryType type = typeOfName(text);
    if (text.size() != 3 || type == QueryType::Normal)
        return std::nullopt;
    return type;
}

int runSaveQuery(const QStringList& arguments)
{
    QStringList args = arguments;
    // "--replace" is taken out wherever it stands, however many times it is given, before the
    // positions are checked.
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    const qsizetype k = args.indexOf(QStringLiteral("--kind"));
    // What remains must be exactly DIR, NAME, --kind, KIND, STATEMENT: five entries with --kind at
    // index 2, so the kind is at 3 and the statement at 4.
    if (args.size() != 5 || k != 2)
        return fail(QString::fromUtf8(kUsage));
    const auto type = kindOf(args[3]);
    if (!type)
        return fail(QStringLiteral("type de requête inconnu : %1 (SEL, ACT, FTL, IMP ou EXP)").arg(args[3]));
    const QString& statement = args[4];
    // The refusal message depends on typesOffered. When it is empty, no type fits the statement.
    // Otherwise some other type would fit, but not the one asked for.
    if (!typeAllowed(*type, statement))
        return fail(typesOffered(statement).isEmpty()
                        ? QStringLiteral("La requête ne contient pas SELECT, DELETE ou UPDATE. Elle ne peut être "
                                         "enregistrée.")
                        : QStringLiteral("Cette instruction ne peut être enregistrée sous le type %1.").arg(args[3]));
    // The emptiness test runs on the composed name, after the type's prefix is added.
    const QString name = composeQueryName(*type, args[1]);
    if (name.isEmpty())
        return fail(QStringLiteral("le nom de la requête est vide"));
    CliSession session(args[0]);
    if (!session.open({false, false}))
        return 1;
    try {
        SavedQueries queries(*session.base().database());
        // Create and replace both report failure as DbError, which becomes the exit message. On
        // success the composed name, with its prefix, is printed.
        if (replace)
            queries.replace(name, statement);
        else
            queries.create(name, statement);
    } catch (const DbError& e) {
        return fail(e.description());
    }
    out() << name << '\n';
    return 0;
}

const CommandRegistration reg{"save-query", "RÉPERTOIRE NOM --kind SEL|ACT|FTL|IMP|EXP [--replace] INSTRUCTION",
                              "enregistre une requête sous le nom donné précédé du préfixe de son type ; "
                              "--replace remplace une requête du même nom",
                              &runSaveQuery};

} // namespace

} // namespace velarin::cli
