// A plan of 1,000 lines sent live into a document open in LibreOffice, against
// the composer writing the same plan into an .odt file, in the same run.  The
// live send starts a LibreOffice of its own (headless, with a profile of its
// own); the figure to read is the time per idea (1 / items per second).
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/textprod/DocumentPartner.h"
#include "core/textprod/TextSender.h"
#include "support/PlanIdeas.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <optional>

using namespace velarin;

namespace {

// A base directory with its default document, and a sender over a partner.
struct SendBench {
    QuietInteraction ui;
    SystemClock clock;
    QTemporaryDir dir;
    Session session{ui, clock, dir.filePath(QStringLiteral("velarin.conf"))};
    bench::PlanIdeas ideas;
    PlainStartWait wait;
    std::optional<DocumentPartner> partner;
    std::optional<TextSender> sender;

    SendBench(const QString& helper, const OfficeLaunch& launch)
    {
        session.setBaseDirectory(dir.path());
        session.state.baseDirectory = dir.path();
        QString error;
        DocumentComposer::writeEmptyDocument(dir.filePath(QStringLiteral("DEFAUT.DOC")), error);
        partner.emplace(helper, wait, launch);
        sender.emplace(session, *partner, ideas);
        partner->follow(sender->options);
        sender->options.identifier = true;
    }
    bool send(const PlanDocument& plan, const QString& document)
    {
        return sender->sendPlan(plan, true, {true, true}, document);
    }
};

void composerOdt(benchmark::State& state)
{
    SendBench bench(QString(), OfficeLaunch::forThisUser());
    const PlanDocument plan = bench::planOf(int(state.range(0)));
    int run = 0;
    for (auto _ : state)
        if (!bench.send(plan, bench.dir.filePath(QStringLiteral("plan%1.odt").arg(run++))))
            state.SkipWithError("the plan was not written");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void liveOdt(benchmark::State& state)
{
#ifndef VELARIN_OFFICE_HELPER
    state.SkipWithError("velarin-office is not built");
    return;
#else
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice is not installed");
        return;
    }
    QTemporaryDir profile;
    QProcess office;
    OfficeLaunch launch;
    launch.pipe = QStringLiteral("velarin-bench-") + QString::number(QCoreApplication::applicationPid());
    launch.program = soffice;
    launch.arguments = {QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString()};
    launch.starter = [&office](const QString& program, const QStringList& arguments) {
        office.start(program, arguments);
        return office.waitForStarted();
    };
    SendBench bench(QStringLiteral(VELARIN_OFFICE_HELPER), launch);
    const PlanDocument plan = bench::planOf(int(state.range(0)));
    // The document, open in LibreOffice as the person's is.
    const QString document = bench.dir.filePath(QStringLiteral("ouvert.odt"));
    QString error;
    if (!DocumentComposer::writeEmptyDocument(document, error) || !bench.partner->bringUp(document, error)) {
        state.SkipWithError("LibreOffice did not open the document");
        return;
    }
    for (auto _ : state)
        if (!bench.send(plan, document))
            state.SkipWithError("the plan was not sent");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // LibreOffice is closed as a person closes it, the document unsaved.
    OfficeHelper closing{QStringLiteral(VELARIN_OFFICE_HELPER)};
    closing.request(OfficeVerb::Connect, launch.pipe);
    closing.request(OfficeVerb::Terminate);
    office.waitForFinished(60000);
#endif
}

} // namespace

BENCHMARK(composerOdt)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(liveOdt)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
