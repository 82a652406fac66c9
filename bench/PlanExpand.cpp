// A plan of 1,000 and of 2,000 lines (and 10,000 into a .docx) expanded into a .docx and an .odt document by
// the program's composer: each idea's formatted text under its numbered
// heading, three levels deep.  The time of 2,000 lines stays about twice that
// of 1,000: the text is appended, never read again.
#include "core/plans/PlanDocument.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/textprod/DocumentComposer.h"
#include "core/textprod/TextSender.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velarin;

namespace {

const QString kText = QStringLiteral(
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red200\\green0\\blue0;}"
    "\\pard\\f0\\fs24 Une id\\'e9e du plan avec \\b du gras\\b0 , de l'\\i italique\\i0  et \\cf1 de la couleur\\cf0 ."
    "\\par\\pard\\li720\\f1\\fs20 Un second paragraphe en retrait, dans une autre police.\\par}");

class Ideas final : public SendHost {
public:
    QString current;
    void saveCurrentIdea() override {}
    bool reachIdea(const QString& identifier) override
    {
        current = identifier;
        return true;
    }
    IdeaToSend currentIdea() override
    {
        IdeaToSend idea;
        idea.identifier = current;
        idea.title = QStringLiteral("Titre de l'idée ") + current;
        idea.text = kText;
        idea.protectionName = QStringLiteral("Non protégé");
        idea.created = idea.updated = QStringLiteral("14 déc 26 10:00");
        return idea;
    }
    void selectListEntry(int) override {}
    SendTarget chooseSendTarget() override { return {}; }
    void linkOpened() override {}
    void openDocument(const QString&) override {}
};

PlanDocument planOf(int lines)
{
    static const qint16 levels[6] = {0, 1, 2, 2, 1, 2};
    PlanDocument plan;
    for (int i = 0; i < lines; ++i)
        plan.lines.append(PlanLine{QString::number(0x10000 + i, 16).toUpper(), {}, levels[i % 6], true});
    return plan;
}

void expand(benchmark::State& state, const char* extension)
{
    QuietInteraction ui;
    SystemClock clock;
    QTemporaryDir dir;
    Session session(ui, clock, dir.filePath(QStringLiteral("velarin.conf")));
    session.setBaseDirectory(dir.path());
    QString error;
    DocumentComposer::writeEmptyDocument(dir.filePath(QStringLiteral("DEFAUT.DOC")), error);
    Ideas ideas;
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
