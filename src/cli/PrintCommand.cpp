// velarin-cli print: ideas printed one after the other in one job, into a PDF
// file, with the page the program prints.
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/ideas/Protection.h"
#include "core/printing/PrintedIdea.h"
#include "core/shell/DateFormats.h"
#include "ui/printing/PrintJob.h"

#include <QPrinter>

namespace velarin::cli {

namespace {

// The file must come right after "--to" and be the last argument.
const QString kUsage = QStringLiteral("usage : velarin-cli print RÉPERTOIRE IDENTIFICATEUR... --to FICHIER.pdf");

// The ideas of ids as they are printed; false when one cannot be read (message printed).
bool readIdeas(IdeaCliBase& base, const QStringList& ids, QList<PrintedIdea>& ideas)
{
    IdeaWorkspace& ws = base.ideas();
    TableCursor& rows = ws.rows();
    for (const QString& id : ids) {
        // seekIdea positions the workspace's shared cursor on the idea. The access check and
        // recordToForm then both act on that row, so this order matters.
        if (!ws.records().seekIdea(rows, id)) {
            fail(QStringLiteral("aucune idée n'a l'identificateur « %1 »").arg(id));
            return false;
        }
        if (!Protection::isIdeaAccessible(rows, ws.programKey())) {
            fail(QStringLiteral("L'accès à l'idée « %1 » n'est pas autorisé.").arg(id));
            return false;
        }
        ws.records().recordToForm(rows);
        // The form is read into ws.idea() before conversion. Any failure returns before the
        // printer exists, so bad identifiers produce no PDF.
        ideas << printedIdea(ws.idea());
    }
    return true;
}

int printIdeas(const QList<PrintedIdea>& ideas, const QString& file)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    ui::PrintJob job(printer);
    // One print date, taken once, is used for every idea of the job.
    const QString printedOn = formatDisplayDate(SystemClock().now());
    for (const PrintedIdea& idea : ideas) {
        // The first idea that fails stops the loop before job.end().
        if (const QString problem = job.print(idea, printedOn); !problem.isEmpty())
            return fail(QStringLiteral("Erreur d'impression: ") + problem);
    }
    // end() runs once, after all the ideas, to finish the single job.
    job.end();
    out() << QStringLiteral("%1 idée(s) imprimée(s) dans %2\n").arg(ideas.size()).arg(file);
    return 0;
}

int runPrint(const QStringList& args)
{
    const qsizetype to = args.indexOf(QStringLiteral("--to"));
    // indexOf gives -1 when "--to" is absent. For "dir A --to f.pdf", to=2 and size-2=2, so it
    // passes. "dir --to f.pdf" gives to=1 and is rejected.
    if (to < 2 || to != args.size() - 2)
        return fail(kUsage);
    const QString file = args.last();
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return fail(QStringLiteral("le fichier de sortie doit se terminer par .pdf : « %1 »").arg(file));
    QStringList ids;
    // mid(1, to - 1) takes the arguments between the directory and "--to". Each is checked before
    // the base is opened.
    for (const QString& arg : args.mid(1, to - 1)) {
        ids << arg.trimmed().toUpper();
        if (!checkIdentifier(ids.last()))
            return 1;
    }
    IdeaCliBase base(args[0]);
    if (!base.open(true))
        return 1;
    QList<PrintedIdea> ideas;
    if (!readIdeas(base, ids, ideas))
        return 1;
    return printIdeas(ideas, file);
}

const CommandRegistration registration{"print", "RÉPERTOIRE IDENTIFICATEUR... --to FICHIER.pdf",
                                       "imprime les idées l'une après l'autre dans un fichier PDF", &runPrint};

} // namespace

} // namespace velarin::cli
