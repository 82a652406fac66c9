// velarin-cli export DIR TO [--query NAME] and import DIR FROM [--replace-old]:
// ideas between the base of DIR and an exchange base, with the four counters
// printed at the end (and kept up to date on a terminal while the transfer runs).
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/exchange/IdeaExchange.h"
#include "core/shell/FileUtils.h"
#include "core/sql/QueryKind.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/pg/PgEngine.h"

#include <QFileInfo>

#include <unistd.h>

namespace velarin::cli {

namespace {

// The counters on one line of the terminal, written over while the transfer runs.
class TerminalProgress final : public ExchangeProgress {
public:
    void open(ExchangeDirection, const QString&) override {}
    void showCounters(const ExchangeCounters& counters) override
    {
        if (m_terminal)
            err() << '\r' << ExchangeTexts::summary(counters) << Qt::flush;
    }
    // A script stops a transfer by ending the program.
    bool stopPressed() override { return false; }
    void showReport(const QString&) override {} // told with the counters at the end
    void close() override
    {
        if (m_terminal)
            err() << '\n' << Qt::flush;
    }

private:
    bool m_terminal = ::isatty(STDERR_FILENO) == 1;
};

// The exchange base a command names: a file, the IDEES.MDB of a directory,
// or a server's database named by a connection string.
QString exchangePath(const QString& given)
{
    if (QFileInfo(given).isDir())
        return pathIgnoringCase(given, QStringLiteral("IDEES.MDB"));
    return isServerAddress(given) && !QFileInfo::exists(given) ? serverLocation(given) : given;
}

// The saved export query, by its stored name or by the name the menu shows.
std::optional<PreparedQuery> exportQuery(Database& db, const QString& name)
{
    for (const QString& stored : {name, queryPrefix(QueryType::Export) + name}) {
        QueryDef def;
        try {
            def = db.queryDef(stored);
        } catch (const DbError&) {
            continue;
        }
        const QueryPreparation preparation(def, SessionParameters{});
        if (!preparation.questions().isEmpty()) {
            fail(QStringLiteral("la requête « %1 » demande des paramètres : elle ne peut servir ici.").arg(name));
            return std::nullopt;
        }
        return preparation.prepare({});
    }
    fail(QStringLiteral("aucune requête d'exportation ne s'appelle « %1 ».").arg(name));
    return std::nullopt;
}

int finish(IdeaExchange& exchange, bool ran)
{
    if (!ran)
        return 1;
    out() << ExchangeTexts::summary(exchange.counters()) << '\n';
    if (!exchange.report().isEmpty())
        err() << ExchangeTexts::reportLine(exchange.report()) << '\n';
    return exchange.counters().failed == 0 ? 0 : 2;
}

int runExport(const QStringList& args)
{
    const bool withQuery = args.size() == 4 && args[2] == QLatin1String("--query");
    if (args.size() != 2 && !withQuery)
        return fail(QStringLiteral("usage : velarin-cli export RÉPERTOIRE BASE_D_ÉCHANGE [--query NOM]"));
    IdeaCliBase base(args[0]);
    if (!base.open(true))
        return 1;
    IdeaWorkspace& ws = base.ideas();
    PreparedQuery query;
    if (withQuery) {
        const auto prepared = exportQuery(ws.database(), args[3]);
        if (!prepared)
            return 1;
        query = *prepared;
    }
    TerminalProgress progress;
    ImportLists lists;
    IdeaExchange exchange(ws, progress, lists);
    // The command names the base to export to: it is created without a question.
    exchange.askBeforeCreating = false;
    return finish(exchange, exchange.exportIdeas(exchangePath(args[1]), query));
}

int runImport(const QStringList& args)
{
    const bool replaceOld = args.size() == 3 && args[2] == QLatin1String("--replace-old");
    if (args.size() != 2 && !replaceOld)
        return fail(QStringLiteral("usage : velarin-cli import RÉPERTOIRE BASE_D_ÉCHANGE [--replace-old]"));
    IdeaCliBase base(args[0]);
    if (!base.open(false))
        return 1;
    TerminalProgress progress;
    ImportLists lists;
    IdeaExchange exchange(base.ideas(), progress, lists);
    exchange.keepOldVersions = !replaceOld;
    return finish(exchange, exchange.importIdeas(exchangePath(args[1]), {}));
}

const CommandRegistration exportReg{
    "export", "RÉPERTOIRE BASE_D_ÉCHANGE [--query NOM]",
    "exporte les idées (toutes, ou celles d'une requête d'exportation enregistrée) vers une base d'échange, créée "
    "au besoin, et affiche les compteurs (code 2 quand des idées n'ont pu être copiées)",
    &runExport};
const CommandRegistration importReg{
    "import", "RÉPERTOIRE BASE_D_ÉCHANGE [--replace-old]",
    "importe les idées d'une base d'échange, en gardant l'ancienne version des idées mises à jour, liée à la "
    "nouvelle (--replace-old la remplace), et affiche les compteurs (code 2 quand des idées n'ont pu être copiées, "
    "dont la liste est écrite dans un fichier)",
    &runImport};

} // namespace

} // namespace velarin::cli
