// velarin-cli similar DIR (ID | --text TEXT): the ideas like an idea, or like
// a text, ranked as the list shows them: score, identifier, shared keys.
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/search/SimilarIdeas.h"
#include "core/storage/DbError.h"

namespace velarin::cli {

namespace {

const QString kUsage = QStringLiteral("usage : velarin-cli similar RÉPERTOIRE (IDENTIFICATEUR | --text TEXTE)");

// The key list of the idea, or of the text; nothing (told) when it cannot be had.
std::optional<QString> sourceOf(const QStringList& args, IdeaWorkspace& ws, SimilarIdeas& similar, QString& current)
{
    if (args[1] == QLatin1String("--text")) {
        // --text needs exactly one text that is not blank.
        if (args.size() != 3 || args[2].trimmed().isEmpty()) {
            fail(args.size() == 3 ? QStringLiteral("le texte est vide") : kUsage);
            return std::nullopt;
        }
        return similar.sourceOfText(args[2], ws.analyzer());
    }
    current = args[1].trimmed().toUpper();
    if (args.size() != 2 || !checkIdentifier(current))
        return std::nullopt;
    if (!ws.records().seekIdea(ws.rows(), current)) {
        fail(QStringLiteral("aucune idée n'a l'identificateur « %1 »").arg(current));
        return std::nullopt;
    }
    // The source of an idea is its stored "Analyse" field, trimmed.
    return ws.rows().value(QStringLiteral("Analyse")).toString().trimmed();
}

int runSimilar(const QStringList& args)
{
    if (args.size() < 2)
        return fail(kUsage);
    IdeaCliBase cli(args[0]);
    if (!cli.open(false))
        return 1;
    IdeaWorkspace& ws = cli.ideas();
    // The idea count is refreshed before any similarity is computed.
    ws.base().refreshIdeaCount();
    KeyAnalyzer& analyzer = ws.analyzer();
    // The key-count function holds the workspace's analyzer by reference.
    SimilarIdeas similar(ws.base(), ws.session().reporter(), [&analyzer](const QString& k) { return analyzer.keyCount(k); });
    QString current;
    const auto source = sourceOf(args, ws, similar, current);
    if (!source)
        return 1;
    try {
        const QStringList found =
            similar.findSimilar(*source, current, SimilaritySettings::read(ws.session().settings()));
        // Finding nothing gives exit code 1 with no output.
        if (found.isEmpty())
            return 1;
        // Lines follow the ranked order, keeping only the identifiers that findSimilar returned.
        for (const SimilarIdea& idea : similar.ranked())
            if (found.contains(idea.identifier))
                out() << idea.rate << '\t' << idea.identifier << '\t' << idea.sharedKeys.join(QLatin1Char(' ')) << '\n';
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

const CommandRegistration registration{"similar", "RÉPERTOIRE (IDENTIFICATEUR | --text TEXTE)",
                                       "liste les idées semblables à une idée ou à un texte", &runSimilar};

} // namespace

} // namespace velarin::cli
