// velarin-cli analyse, keys, info, eliminate and replace: the analysis keys of a base.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyCorrections.h"
#include "core/keys/KeyTable.h"
#include "core/shell/DateFormats.h"
#include "core/storage/DbError.h"
#include "core/storage/pg/ServerBaseText.h"

namespace velarin::cli {

namespace {

// The base of the directory with the analyser's options and lists, as the
// program has them after opening it.
struct AnalysedBase {
    CliSession session;
    KeyAnalyzer analyzer;

    explicit AnalysedBase(const QString& directory) : session(directory) {}
    bool open(bool readOnly)
    {
        if (!session.open({false, readOnly}))
            return false;
        AnalysisLists::load(analyzer, session.base(), session.settings());
        return true;
    }
    Database& db() { return *session.base().database(); }
};

// Checks the number of arguments, opens the base of the directory given first
// read-only and runs `action` on it; a database failure is printed.
template <typename Action>
int withReadOnlyBase(const QStringList& args, qsizetype expected, const QString& usage, Action action)
{
    if (args.size() != expected)
        return fail(usage);
    CliSession session(args[0]);
    if (!session.open({false, true}))
        return 1;
    try {
        return action(session.base());
    } catch (const DbError& e) {
        return fail(e.description());
    }
}

// Checks the number of arguments, opens the base of the directory given first
// for writing, with the analyser's lists, and runs `action` on it.  Opened for
// writing as the program opens it to analyse ideas: read-only, it has no word lists.
template <typename Action>
int withAnalysedBase(const QStringList& args, qsizetype expected, const QString& usage, Action action)
{
    if (args.size() != expected)
        return fail(usage);
    AnalysedBase base(args[0]);
    if (!base.open(false))
        return 1;
    return action(base);
}

int runAnalyse(const QStringList& args)
{
    const QString usage = QStringLiteral("usage : velarin-cli analyse RÉPERTOIRE TEXTE");
    return withAnalysedBase(args, 2, usage, [&](AnalysedBase& base) {
        out() << base.analyzer.analyseText(args[1]).trimmed() << '\n';
        return 0;
    });
}

int runKeys(const QStringList& args)
{
    const QString usage = QStringLiteral("usage : velarin-cli keys RÉPERTOIRE");
    return withReadOnlyBase(args, 1, usage, [](IdeaBase& base) {
        for (const auto& [key, count] : KeyTable::keyCounts(*base.database()))
            out() << key << '\t' << count << '\n';
        return 0;
    });
}

int runInfo(const QStringList& args)
{
    const QString usage = QStringLiteral("usage : velarin-cli info RÉPERTOIRE");
    return withReadOnlyBase(args, 1, usage, [](IdeaBase& base) {
        const auto keys = base.database()->openSnapshot(
            QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT Clef FROM Analyse)"));
        const long ideas = base.countIdeas();
        if (const QString server = serverBaseText(base.settings()); !server.isEmpty())
            out() << QStringLiteral("Serveur de bases : %1\n").arg(server);
        out() << QStringLiteral("Idées : %1\n").arg(ideas);
        if (ideas > 0) {
            out() << QStringLiteral("Plus ancienne mise à jour : %1\n")
                         .arg(formatDisplayDate(base.oldestUpdate()));
            out() << QStringLiteral("Plus récente mise à jour : %1\n")
                         .arg(formatDisplayDate(base.newestUpdate()));
        }
        out() << QStringLiteral("Clefs distinctes : %1\n").arg(keys->rows()[0][0].toInt());
        return 0;
    });
}

int runEliminate(const QStringList& args)
{
    const QString usage = QStringLiteral("usage : velarin-cli eliminate RÉPERTOIRE CLEF");
    return withAnalysedBase(args, 2, usage, [&](AnalysedBase& base) {
        KeyCorrections corrections(base.session.base(), base.analyzer);
        return corrections.eliminateKey(args[1]) ? 0 : 1;
    });
}

int runReplace(const QStringList& args)
{
    const QString usage = QStringLiteral("usage : velarin-cli replace RÉPERTOIRE ANCIENNE NOUVELLE");
    return withAnalysedBase(args, 3, usage, [&](AnalysedBase& base) {
        KeyCorrections corrections(base.session.base(), base.analyzer);
        return corrections.replaceKey(args[1], args[2]) ? 0 : 1;
    });
}

const CommandRegistration regAnalyse{
    "analyse", "RÉPERTOIRE TEXTE",
    "affiche les clefs d'analyse que le texte donnerait dans cette base", &runAnalyse};
const CommandRegistration regKeys{
    "keys", "RÉPERTOIRE",
    "liste les clefs d'analyse et leur nombre d'idées, les plus fréquentes d'abord", &runKeys};
const CommandRegistration regInfo{
    "info", "RÉPERTOIRE",
    "nombre d'idées, plus ancienne et plus récente mise à jour, nombre de clefs", &runInfo};
const CommandRegistration regEliminate{
    "eliminate", "RÉPERTOIRE CLEF",
    "retire une clef de toutes les idées et ne l'utilise plus", &runEliminate};
const CommandRegistration regReplace{
    "replace", "RÉPERTOIRE ANCIENNE NOUVELLE",
    "remplace une clef par une autre dans toutes les idées", &runReplace};

} // namespace

} // namespace velarin::cli
