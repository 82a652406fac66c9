// The plan window's commands on a plan of 10,000 lines, each with the refresh of
// the plan list that follows it; loading and saving such a plan.
#include "core/shell/QuietInteraction.h"
#include "core/plans/PlanCommands.h"
#include "core/plans/PlanFiles.h"
#include "core/plans/PlanModel.h"
#include "core/plans/PlanReader.h"
#include "core/plans/PlanWriter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velarin;

namespace {

constexpr int kLines = 10000;
constexpr int kMiddle = 5000; // a level-0 line with a block of ten lines

class Silent final : public QuietInteraction {
public:
    // Every question is answered Yes, which includes the replace question in saveAndLoad.
    int showMessage(const QString&, int, const QString&) override { return Msg::AnswerYes; }
};

// A host with no window. It keeps one current identifier, which each request or rename replaces,
// and "NEW" becomes a fixed new identifier.
class Ideas final : public WindowlessPlanHost {
public:
    QString current = QStringLiteral("FFFF0001");
    QString currentIdentifier() const override { return current; }
    QString currentTitle() const override { return QStringLiteral("Une idée nouvelle du plan"); }
    void renameCurrentIdea(const QString& identifier) override { current = identifier; }
    void requestIdea(const QString& identifier) override { current = identifier; }
    bool changeIdea(const QString& identifier) override
    {
        current = identifier == QLatin1String("NEW") ? QStringLiteral("PFFFF0002") : identifier;
        return true;
    }
};

QList<PlanLine> tenThousandLines()
{
    // The levels repeat every ten lines, so each line i has level pattern[i % 10].
    static const qint16 pattern[10] = {0, 1, 2, 2, 1, 2, 3, 1, 2, 2};
    QList<PlanLine> lines;
    for (int i = 0; i < kLines; ++i)
        lines.append(PlanLine{QString::number(0x10000 + i, 16).toUpper(),
                              QStringLiteral("Paragraphe %1 : une idée du plan, son titre").arg(i),
                              pattern[i % 10], i % 7 != 3});
    return lines;
}

struct BenchPlan {
    Silent ui;
    SystemClock clock;
    Session session{ui, clock};
    Ideas ideas;
    PlanModel model{session, ideas};
    PlanCommands commands{model};
    const QList<PlanLine> original = tenThousandLines();

    // The plan as it was, line selected, the clipboard holding a block of ten lines.
    void restore(int line)
    {
        PlanDocument& doc = model.document();
        doc.lines = original;
        // The assignment shares the data with original, and detach copies it now, with the timer
        // paused, so the command's first change is not timed as a deep copy and original stays
        // intact for the next restore.
        doc.lines.detach();
        doc.currentLine = line;
        model.refreshPlanList();
        model.clipboard().lines = original.mid(100, 10);
        ideas.current = QStringLiteral("FFFF0001");
    }
};

template <typename Command>
void runCommand(benchmark::State& state, int line, Command command)
{
    // The plan is built once per benchmark, and each iteration times only the command, on a fresh
    // copy of the plan.
    BenchPlan plan;
    for (auto _ : state) {
        state.PauseTiming();
        plan.restore(line);
        state.ResumeTiming();
        command(plan.commands);
    }
}

// Registers runCommand under the given name with its starting line and a lambda that runs the body
// on the commands.
#define PLAN_COMMAND(name, line, body)                                                            \
    BENCHMARK_CAPTURE(runCommand, name, line, [](PlanCommands& c) { body; })                      \
        ->Unit(benchmark::kMillisecond)

PLAN_COMMAND(expand, 5003, c.expand());
PLAN_COMMAND(compress, kMiddle, c.compress());
PLAN_COMMAND(toggle, kMiddle, c.toggle());
PLAN_COMMAND(expandAll, kMiddle, c.expandAll());
PLAN_COMMAND(compressAll, kMiddle, c.compressAll());
PLAN_COMMAND(expandToLevel2, kMiddle, c.expandToLevel(2));
PLAN_COMMAND(moveRight, kMiddle, c.moveRight());
PLAN_COMMAND(moveLeft, 5001, c.moveLeft());
PLAN_COMMAND(moveUp, kMiddle, c.moveUp());
PLAN_COMMAND(moveDown, kMiddle, c.moveDown());
// The same command on the very first line of the plan.
PLAN_COMMAND(moveDownFirstLine, 0, c.moveDown());
PLAN_COMMAND(copy, kMiddle, c.copy());
PLAN_COMMAND(cut, kMiddle, c.cut());
PLAN_COMMAND(paste, kMiddle, c.paste());
PLAN_COMMAND(insertNewIdea, kMiddle, c.insertNewIdea());
PLAN_COMMAND(insertCurrentIdea, kMiddle, c.insertCurrentIdea());

// What the main loop does as the title is typed, and a click on a row.
void followTitle(benchmark::State& state)
{
    BenchPlan plan;
    plan.restore(kMiddle);
    int n = 0;
    for (auto _ : state)
        plan.model.updateTitle(QStringLiteral("1D000"), QStringLiteral("Titre tapé %1").arg(++n));
}
BENCHMARK(followTitle)->Unit(benchmark::kMillisecond);

void followCurrentIdea(benchmark::State& state)
{
    BenchPlan plan;
    plan.restore(kMiddle);
    for (auto _ : state)
        plan.model.followCurrentIdea(QStringLiteral("1D000"));
}
BENCHMARK(followCurrentIdea)->Unit(benchmark::kMillisecond);

void readPlan(benchmark::State& state)
{
    // The bytes are written once, before the loop, so only the reading is timed.
    const QByteArray bytes = PlanWriter::write(tenThousandLines(), kMiddle);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanReader::read(bytes));
}
BENCHMARK(readPlan)->Unit(benchmark::kMillisecond);

void saveAndLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    BenchPlan plan;
    plan.restore(kMiddle);
    PlanFiles files(plan.model, nullptr);
    const QString path = dir.filePath(QStringLiteral("grand.pln"));
    for (auto _ : state) {
        files.saveUnder(path); // the replace question answers Yes: a backup each time
        // The loop then reads back the file just written, so each iteration times one full save
        // and one full load of the 10,000 lines.
        files.loadPlan(path);
    }
}
BENCHMARK(saveAndLoad)->Unit(benchmark::kMillisecond);

} // namespace
