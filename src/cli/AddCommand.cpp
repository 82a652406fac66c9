// velarin-cli add: a new idea, saved as the program saves it (analysis and key
// rows included); prints its identifier.
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "core/shell/TextDecoding.h"

#include <QFile>

namespace velarin::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage : velarin-cli add RÉPERTOIRE --title TITRE [--text TEXTE | --text-file FICHIER | --rtf-file FICHIER] "
    "[--field NOM=VALEUR]...");

// Turns plain text into RTF; both the title and the --text and --text-file texts are stored this
// way.
QString richText(const QString& plain) { return RtfWriter::write(RichDocument::fromPlainText(plain)); }

struct AddRequest {
    QString directory;
    QString title;
    // Always RTF: either built from plain text or taken as is from --rtf-file; empty when no text
    // option is given.
    QString text; // rich text
    // Names are trimmed and values kept as typed, in command-line order; a repeated name stays
    // twice, and when applied the last value wins.
    QList<std::pair<QString, QString>> fields;
};

bool readFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("impossible de lire le fichier « %1 » : %2").arg(path, file.errorString()));
        return false;
    }
    bytes = file.readAll();
    return true;
}

// --text-file and --rtf-file are both decoded with decodeTextFile; only the RTF option then checks
// the decoded text and keeps it unconverted.
bool readText(const QString& option, const QString& value, AddRequest& request)
{
    if (option == QLatin1String("--text")) {
        request.text = richText(value);
        return true;
    }
    QByteArray bytes;
    if (!readFile(value, bytes))
        return false;
    const QString decoded = decodeTextFile(bytes);
    if (option == QLatin1String("--text-file")) {
        request.text = richText(decoded);
        return true;
    }
    if (!RtfReader::isRtf(decoded)) {
        fail(QStringLiteral("le fichier « %1 » n'est pas un texte RTF").arg(value));
        return false;
    }
    request.text = decoded;
    return true;
}

// After the directory, arguments are read as option/value pairs, stepping by two: for "DIR --title
// T --field a=b=c", i is 1 for the title and 3 for the field, whose name is "a" and value "b=c"
// (split at the first '='). An option with no value after it, or --field without '=', gives the
// usage.
bool parse(const QStringList& args, AddRequest& request)
{
    if (args.isEmpty())
        return fail(kUsage), false;
    request.directory = args.first();
    bool hasTitle = false;
    bool hasText = false;
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const QString& option = args[i];
        if (i + 1 >= args.size())
            return fail(kUsage), false;
        const QString& value = args[i + 1];
        if (option == QLatin1String("--title")) {
            request.title = value;
            hasTitle = true;
        } else if (option == QLatin1String("--text") || option == QLatin1String("--text-file")
                   || option == QLatin1String("--rtf-file")) {
            if (hasText)
                return fail(QStringLiteral("un seul texte par idée : --text, --text-file ou --rtf-file")), false;
            hasText = true;
            if (!readText(option, value, request))
                return false;
        } else if (option == QLatin1String("--field") && value.contains(QLatin1Char('='))) {
            const qsizetype eq = value.indexOf(QLatin1Char('='));
            request.fields.append({value.left(eq).trimmed(), value.mid(eq + 1)});
        } else {
            return fail(kUsage), false;
        }
    }
    // The title is required; the text may be left out.
    if (!hasTitle)
        return fail(kUsage), false;
    return true;
}

int runAdd(const QStringList& args)
{
    AddRequest request;
    if (!parse(args, request))
        return 1;
    IdeaCliBase base(request.directory);
    if (!base.open(false))
        return 1;
    IdeaWorkspace& ws = base.ideas();
    CurrentIdea& idea = ws.idea();
    // Field names are checked against the base's classification lines before a new idea is made,
    // so an unknown name fails with nothing created.
    idea.keyLines = IdeaRecord::classificationLines(ws.database());
    for (const auto& field : std::as_const(request.fields))
        if (!idea.keyLine(field.first))
            return fail(QStringLiteral("champ de classement inconnu : « %1 »").arg(field.first));
    if (!ws.editor().changeIdea(IdGenerator::kNew, false))
        return fail(QStringLiteral("impossible de créer une nouvelle idée"));
    // Values are assigned only after the switch to the new idea.
    for (const auto& [name, value] : std::as_const(request.fields))
        idea.keyLine(name)->value = value;
    idea.title = richText(request.title);
    idea.text = request.text;
    ws.editor().markModified();
    if (!ws.saver().saveIdea(ws.rows(), false, true, true))
        return 1;
    // Prints the identifier the idea holds once it is saved.
    out() << idea.id << '\n';
    return 0;
}

const CommandRegistration registration{
    "add", "RÉPERTOIRE --title TITRE [--text TEXTE | --text-file FICHIER | --rtf-file FICHIER] [--field NOM=VALEUR]...",
    "ajoute une idée (analysée comme dans le programme) et affiche son identificateur", &runAdd};

} // namespace

} // namespace velarin::cli
