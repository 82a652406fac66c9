// velarin-cli send: ideas, a list or a plan of a base sent into a document by the
// program's own composer, in the order of the program's sends.
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/ideas/Protection.h"
#include "core/plans/PlanDocument.h"
#include "core/plans/PlanReader.h"
#include "core/textprod/DocumentPartner.h"
#include "core/textprod/IdeaToSendReader.h"
#include "core/richtext/RtfToText.h"
#include "core/textprod/TextSender.h"

#include <QFile>
#include <QFileInfo>

namespace velarin::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage : velarin-cli send RÉPERTOIRE (--idea ID | --list ID... | --plan FICHIER.pln [--all] [--from-first]) "
    "--to DOCUMENT [--option NOM[=0|1]]...");

// Both --idea and --list fill ideas; the list flag tells which of the two was used.
struct SendRequest {
    QString directory;
    QStringList ideas; // --idea or --list
    bool list = false;
    QString plan;
    ExpansionOptions expansion;
    QString document;
    QStringList options;
};

// The command line read; an error message when it does not fit the usage.
QString parse(const QStringList& args, SendRequest& r)
{
    if (args.isEmpty())
        return kUsage;
    r.directory = args.first();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value matches only when one follows it. Otherwise it falls
        // through to the usage message.
        const bool hasValue = i + 1 < args.size();
        if (a == u"--idea" && hasValue) {
            // Identifiers are trimmed and upper-cased, so " ab1 " is looked up as "AB1".
            r.ideas << args[++i].trimmed().toUpper();
        } else if (a == u"--list") {
            r.list = true;
            // --list takes every following argument up to the next one starting with "--". That
            // may be none, as in "--list --to X", which still counts as a list source.
            while (i + 1 < args.size() && !args[i + 1].startsWith(u"--"))
                r.ideas << args[++i].trimmed().toUpper();
        } else if (a == u"--plan" && hasValue) {
            r.plan = args[++i];
        } else if (a == u"--all") {
            r.expansion.wholePlan = true;
        } else if (a == u"--from-first") {
            r.expansion.fromFirst = true;
        } else if (a == u"--to" && hasValue) {
            r.document = args[++i];
        } else if (a == u"--option" && hasValue) {
            r.options << args[++i];
        } else {
            return kUsage;
        }
    }
    // Exactly one source is allowed. For example, --idea A --plan P counts 2 and is refused, and
    // --idea A --idea B leaves two ideas without the list flag, which the last test refuses.
    const int sources = int(!r.ideas.isEmpty() && !r.list) + int(r.list) + int(!r.plan.isEmpty());
    if (sources != 1 || r.document.isEmpty() || (!r.list && r.ideas.size() > 1))
        return kUsage;
    return {};
}

// The order of these names must match the order of SendOptions::flags(), since applyOption pairs
// them by index.
const char* const kOptionNames[SendOptions::kCount] = {"AvecProt", "AvecNumLeg", "ForceNormal", "PasDeTexte",
                                                       "IdéeCluq", "ClefsGérées", "RefIdée", "RefIdéeDétail", "Objet"};

// "NOM" or "NOM=0|1", a settings key of the send-to dialog's options.
QString applyOption(const QString& option, SendOptions& options)
{
    const QString name = option.section(u'=', 0, 0);
    // A bare NOM means NOM=1.
    const QString value = option.contains(u'=') ? option.section(u'=', 1) : QStringLiteral("1");
    const auto flags = options.flags();
    for (int i = 0; i < SendOptions::kCount; ++i) {
        // A known name with a value other than 0 or 1 falls through to the unknown-option message.
        if (name.compare(QString::fromUtf8(kOptionNames[i]), Qt::CaseInsensitive) == 0 && (value == u"0" || value == u"1")) {
            *flags[size_t(i)] = value == u"1";
            return {};
        }
    }
    return QStringLiteral("option inconnue : « %1 » (options : %2)")
        .arg(option, QStringList{std::begin(kOptionNames), std::end(kOptionNames)}.join(QStringLiteral(", ")));
}

// The program as a send sees it: the ideas of the base, read without saving.
class CliSendHost final : public SendHost {
public:
    explicit CliSendHost(IdeaWorkspace& ideas) : m_ideas(ideas) {}

    bool exists(const QString& id)
    {
        TableCursor& rows = m_ideas.rows();
        // Seeking moves the rows cursor onto the idea. An idea that exists but is not accessible
        // with the program key counts as absent.
        return m_ideas.records().seekIdea(rows, id) && Protection::isIdeaAccessible(rows, m_ideas.programKey());
    }
    void saveCurrentIdea() override {}
    bool reachIdea(const QString& identifier) override
    {
        if (!exists(identifier))
            return false;
        // Loads the row that exists left under the cursor into the workspace's form, which
        // currentIdea then reads.
        m_ideas.records().recordToForm(m_ideas.rows());
        return true;
    }
    IdeaToSend currentIdea() override { return readIdeaToSend(m_ideas); }
    void selectListEntry(int) override {}
    SendTarget chooseSendTarget() override { return {}; }
    void linkOpened() override {}
    void openDocument(const QString&) override {}

private:
    IdeaWorkspace& m_ideas;
};

int runSend(const QStringList& args)
{
    SendRequest r;
    if (const QString error = parse(args, r); !error.isEmpty())
        return fail(error);
    // The directory is checked before the plan is read or the base is opened.
    if (!QFileInfo(r.directory).isDir())
        return fail(QStringLiteral("le répertoire « %1 » n'existe pas").arg(r.directory));
    PlanDocument plan;
    if (!r.plan.isEmpty()) {
        QFile file(r.plan);
        // The plan file is read whole and parsed in one call.
        const auto read = file.open(QIODevice::ReadOnly) ? PlanReader::read(file.readAll()) : PlanReader::Result{};
        if (read.status != PlanReader::Status::Read)
            return fail(QStringLiteral("le plan « %1 » ne peut pas être lu%2")
                            .arg(r.plan, read.error.isEmpty() ? QString() : QStringLiteral(" : ") + read.error));
        plan.lines = read.lines;
        plan.currentLine = read.currentLine;
        // The plan gets the absolute path of its file as its name.
        plan.name = QFileInfo(r.plan).absoluteFilePath();
    }
    IdeaCliBase base(r.directory);
    if (!base.open(true))
        return 1;
    IdeaWorkspace& ws = base.ideas();
    CliSendHost host(ws);
    // Every identifier is checked before anything is sent, so one bad identifier stops the command
    // with nothing sent.
    for (const QString& id : r.ideas) {
        if (!checkIdentifier(id))
            return 1;
        if (!host.exists(id))
            return fail(QStringLiteral("aucune idée n'a l'identificateur « %1 »").arg(id));
    }
    // A document open in this person's LibreOffice receives the ideas there.
    PlainStartWait wait;
    DocumentPartner partner(OfficeHelper::installedProgram(), wait);
    TextSender sender(ws.session(), partner, host);
    partner.follow(sender.options);
    // The saved settings are read first, and each --option is applied after them, so the command
    // line overrides the settings.
    sender.options.read(ws.session().settings());
    for (const QString& option : r.options)
        if (const QString error = applyOption(option, sender.options); !error.isEmpty())
            return fail(error);
    // Prints one tab-separated line per idea sent: its level, its identifier, and its title as
    // plain text.
    sender.onIdeaSent = [](const IdeaToSend& idea, int level) {
        out() << level << '\t' << idea.identifier << '\t' << RtfToText(idea.title).trimmed() << '\n';
    };
    // The document is passed with an absolute path.
    const QString document = QFileInfo(r.document).absoluteFilePath();
    bool ok = false;
    if (!r.plan.isEmpty())
        ok = sender.sendPlan(plan, TextSender::planHasIdeas(plan), r.expansion, document);
    else if (r.list)
        ok = sender.sendIdeaList(document, r.ideas);
    else
        ok = host.reachIdea(r.ideas.first()) && sender.sendCurrentIdea(document);
    return ok ? 0 : 1;
}

const CommandRegistration registration{
    "send", "RÉPERTOIRE (--idea ID | --list ID... | --plan FICHIER.pln [--all] [--from-first]) --to DOCUMENT [--option NOM]...",
    "envoie une idée, une liste ou un plan dans un document (.docx, .odt, .rtf ou .DOC) comme le programme ; "
    "affiche une ligne par idée envoyée : niveau, identificateur, titre",
    &runSend};

} // namespace

} // namespace velarin::cli
