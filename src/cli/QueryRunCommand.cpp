// velarin-cli query DIR NAME [--param NAME=VALUE]... [--yes]: runs a saved query.
#include "cli/CliCells.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/backup/BaseBackup.h"
#include "core/shell/SettingKeys.h"
#include "core/sql/QueryKind.h"
#include "core/sql/QueryParameters.h"
#include "core/sql/QueryRunner.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::cli {

namespace {

struct QueryArguments {
    QString directory;
    QString name;
    // Parameters are kept in the order given. A repeated name is kept twice, and answersFor's
    // later insert overwrites the earlier one.
    QList<std::pair<QString, QString>> params;
    bool confirmed = false;
};

std::optional<QueryArguments> parse(const QStringList& args)
{
    // The directory and the query name are required. Every later argument must be "--yes" or a
    // "--param" pair.
    if (args.size() < 2)
        return std::nullopt;
    QueryArguments a{args[0], args[1], {}, false};
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--yes")) {
            a.confirmed = true;
        } else if (args[i] == QLatin1String("--param") && i + 1 < args.size() && args[i + 1].contains('=')) {
            const QString& p = args[++i];
            // The name is the text before the first '=', trimmed. The value is everything after
            // it, untrimmed, so "Ville=a=b" gives ("Ville", "a=b").
            a.params << std::pair{p.section(QLatin1Char('='), 0, 0).trimmed(), p.section(QLatin1Char('='), 1)};
        } else {
            return std::nullopt;
        }
    }
    return a;
}

// The answers to the questions, by declared name; throws on a name that no question has.
QHash<QString, QString> answersFor(const QList<ParameterQuestion>& questions, const QueryArguments& a)
{
    QHash<QString, QString> answers;
    for (const auto& [name, value] : a.params) {
        const auto q = std::find_if(questions.cbegin(), questions.cend(), [&](const ParameterQuestion& p) {
            // Given names are matched against question labels without regard to case, but answers
            // are keyed by the question's name.
            return p.label.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (q == questions.cend())
            throw DbError(DbErr::kTooFewParameters, QStringLiteral("La requête n'a pas de paramètre « %1 ».").arg(name));
        answers.insert(q->name, value);
    }
    return answers;
}

SessionParameters sessionValues(const CliSession& session)
{
    SessionParameters p;
    // Today and the session start are the same instant. The last session end comes from the
    // profile setting.
    p.today = session.clock().now();
    p.sessionStart = p.today;
    p.lastSessionEnd = session.settings().profileText(ProfileKeys::DerniereSession);
    return p;
}

int runPrepared(IdeaBase& base, const PreparedQuery& query, bool confirmed)
{
    Database& db = *base.database();
    switch (statementKind(query.sql, true)) {
    case StatementKind::Selection:
        // A selection runs without "--yes", and its rows are printed.
        printRows(*db.openReader(query.sql, query.values));
        return 0;
    case StatementKind::Action:
        // An action needs "--yes" and a successful backup before it runs. A failed backup stops it
        // before anything is executed.
        if (!confirmed)
            return fail(kActionNeedsConfirmation);
        if (!BaseBackup(base).beforeRisk())
            return 1;
        requireTableFree(db, query.sql);
        // The value returned by execute is printed on its own line.
        out() << db.execute(query.sql, query.values) << '\n';
        return 0;
    default:
        return fail(kUnknownStatementMessage);
    }
}

int runQuery(const QStringList& args)
{
    const auto a = parse(args);
    if (!a)
        return fail(QStringLiteral("usage : velarin-cli query RÉPERTOIRE NOM [--param NOM=VALEUR]... [--yes]"));
    CliSession session(a->directory);
    // The base is opened for writing because the saved query may be an action.
    if (!session.open({false, false}))
        return 1;
    try {
        Database& db = *session.base().database();
        // The questions come from the query's definition. answersFor maps the given parameters
        // onto them, and prepare builds the statement and its values.
        const QueryPreparation preparation(db.queryDef(a->name), sessionValues(session));
        return runPrepared(session.base(), preparation.prepare(answersFor(preparation.questions(), *a)), a->confirmed);
    } catch (const DbError& e) {
        return fail(e.description());
    }
}

const CommandRegistration reg{"query", "RÉPERTOIRE NOM [--param NOM=VALEUR]... [--yes]",
                              "exécute une requête enregistrée avec ses paramètres : une sélection affiche ses "
                              "lignes (champs séparés par des tabulations), une action, confirmée par --yes, "
                              "le nombre de lignes modifiées",
                              &runQuery};

} // namespace

} // namespace velarin::cli
