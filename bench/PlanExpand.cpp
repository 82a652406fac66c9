// A plan of 1,000 and of 2,000 lines (and 10,000 into a .docx) expanded into a .docx and an .odt document by
// the program's composer: each idea's formatted text under its numbered
// heading, three levels deep.  The time of 2,000 lines stays about twice that
// of 1,000: the text is appended, never read again.
#include "core/plans/PlanDocument.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/textprod/DocumentComposer.h"
#include "core/textprod/TextSender.h"
#include "support/PlanIdeas.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velarin;
using velarin::bench::planOf;

namespace {

void expand(benchmark::State& state, const char* extension)
{
    QuietInteraction ui;
    SystemClock clock;
    QTemporaryDir dir;
    Session session(ui, clock, dir.filePath(QStringLiteral("velarin.conf")));
    session.setBaseDirectory(dir.path());
    QString error;
    DocumentComposer::writeEmptyDocument(dir.filePath(QStringLiteral("DEFAUT.DOC")), error);
    bench::PlanIdeas ideas;
    DocumentComposer composer;
    TextSender sender(session, composer, ideas);
    sender.options.identifier = true;
    const PlanDocument plan = planOf(int(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        const QString document = dir.filePath(QStringLiteral("plan%1.%2").arg(run++).arg(QLatin1String(extension)));
        if (!sender.sendPlan(plan, true, {true, true}, document))
            state.SkipWithError("the plan was not sent");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void expandDocx(benchmark::State& state) { expand(state, "docx"); }
void expandOdt(benchmark::State& state) { expand(state, "odt"); }

} // namespace

BENCHMARK(expandDocx)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(expandOdt)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
