// velarin-cli analyse, keys, info, eliminate and replace: the analysis keys of a base.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyCorrections.h"
#include "core/keys/KeyTable.h"
#include "core/shell/AppSettings.h"
#include "core/shell/DateFormats.h"
#include "core/storage/DbError.h"

namespace velarin::cli {

namespace {

// The base of the directory with the analyser's options and lists, as the
// program has them after opening it.
struct AnalysedBase {
    CliSession session;
    SystemClock clock;
    AppSettings settings{clock};
    KeyAnalyzer analyzer;

    explicit AnalysedBase(const QString& directory) : session(directory)
    {
        settings.setBaseDirectory(session.base().baseDirectory());
    }
    bool open(bool readOnly)
    {
        if (!session.open({false, readOnly}))
            return false;
        AnalysisLists::load(analyzer, session.base(), settings);
        return true;
    }
    Database& db() { return *session.base().database(); }
};

int runAnalyse(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli analyse RÉPERTOIRE TEXTE"));
    AnalysedBase base(args[0]);
    // Opened for writing, as the program analyses ideas: a base opened read-only
    // has no word lists.
    if (!base.open(false))
        return 1;
    out() << base.analyzer.analyseText(args[1]).trimmed() << '\n';
    return 0;
}

int runKeys(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli keys RÉPERTOIRE"));
    CliSession session(args[0]);
    if (!session.open({false, true}))
        return 1;
    try {
        for (const auto& [key, count] : KeyTable::keyCounts(*session.base().database()))
            out() << key << '\t' << count << '\n';
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

int runInfo(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli info RÉPERTOIRE"));
    CliSession session(args[0]);
    if (!session.open({false, true}))
        return 1;
    IdeaBase& base = session.base();
    try {
        const auto keys = base.database()->openSnapshot(
            QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT Clef FROM Analyse)"));
        const long ideas = base.countIdeas();
        out() << QStringLiteral("Idées : %1\n").arg(ideas);
        if (ideas > 0) {
            out() << QStringLiteral("Plus ancienne mise à jour : %1\n")
                         .arg(formatDisplayDate(base.oldestUpdate()));
            out() << QStringLiteral("Plus récente mise à jour : %1\n")
                         .arg(formatDisplayDate(base.newestUpdate()));
        }
        out() << QStringLiteral("Clefs distinctes : %1\n").arg(keys->rows()[0][0].toInt());
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

int runCorrection(const QStringList& args, int expected, const QString& usage)
{
    if (args.size() != expected)
        return fail(usage);
    AnalysedBase base(args[0]);
    if (!base.open(false))
        return 1;
    KeyCorrections corrections(base.session.base(), base.analyzer);
    const bool done = expected == 2 ? corrections.eliminateKey(args[1])
                                    : corrections.replaceKey(args[1], args[2]);
    return done ? 0 : 1;
}

int runEliminate(const QStringList& args)
{
    return runCorrection(args, 2, QStringLiteral("usage : velarin-cli eliminate RÉPERTOIRE CLEF"));
}

int runReplace(const QStringList& args)
{
    return runCorrection(args, 3,
                         QStringLiteral("usage : velarin-cli replace RÉPERTOIRE ANCIENNE NOUVELLE"));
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
