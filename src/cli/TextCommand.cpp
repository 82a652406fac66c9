// velarin-cli text FICHIER: the plain text of an RTF file (or of a plain text
// file), one paragraph per line.
#include "cli/CliCommands.h"
#include "core/richtext/RtfToText.h"

#include <QFile>

namespace velarin::cli {

namespace {

int runText(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli text FICHIER"));
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("impossible de lire le fichier « %1 » : %2")
                        .arg(args.first(), file.errorString()));
    QString text = RtfToText(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out() << text;
    if (!text.endsWith(u'\n'))
        out() << '\n';
    return 0;
}

const CommandRegistration registration{
    "text", "FICHIER", "affiche le texte brut d'un fichier RTF (ou texte), un paragraphe par ligne",
    &runText};

} // namespace

} // namespace velarin::cli
