// velarin-cli plan FICHIER: the rows of a plan file as the plan window shows them.
#include "cli/CliCommands.h"
#include "cli/ConsoleInteraction.h"
#include "core/plans/PlanFiles.h"
#include "core/plans/PlanModel.h"

namespace velarin::cli {

namespace {

// Without an idea base there is no current idea to follow.
class NoIdeas final : public WindowlessPlanHost {
public:
    QString currentIdentifier() const override { return {}; }
    QString currentTitle() const override { return {}; }
    void renameCurrentIdea(const QString&) override {}
    void requestIdea(const QString&) override {}
    bool changeIdea(const QString&) override { return false; }
};

int runPlan(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli plan FICHIER"));
    ConsoleInteraction console;
    SystemClock clock;
    Session session(console, clock);
    NoIdeas ideas;
    PlanModel model(session, ideas);
    PlanFiles files(model, nullptr);
    if (!files.loadPlan(args.first()))
        return 1;
    for (const QString& row : model.list().rows())
        out() << row << '\n';
    return 0;
}

const CommandRegistration reg{"plan", "FICHIER",
                              "affiche les lignes d'un plan (.pln) comme la fenêtre du plan, "
                              "sans les sous-lignes des lignes comprimées",
                              &runPlan};

} // namespace

} // namespace velarin::cli
