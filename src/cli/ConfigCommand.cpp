// velarin-cli config: the options stored in a base (table SYSProfile), listed or set.
#include "cli/CliCells.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/config/ConfigEditor.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::cli {

namespace {

const QString kUsage = QStringLiteral("usage : velarin-cli config RÉPERTOIRE [[SECTION:]NOM VALEUR]");

// Prints every row of SYSProfile as section, name and value, sorted by section and then by name.
int listOptions(IdeaBase& base)
{
    auto rows = base.database()->openReader(QStringLiteral(
        "SELECT SYSConfig, SYSProfileVar, SYSProfileString FROM SYSProfile ORDER BY SYSConfig, SYSProfileVar"));
    printRows(*rows);
    return 0;
}

// "SECTION:NOM" names an option of a section; a name alone is one of "STD".
int setOption(IdeaBase& base, const QString& option, const QString& value)
{
    // For "DISPLAY:Font" the colon is at 7, giving section "DISPLAY" and name "Font". With no
    // colon, indexOf gives -1, so mid(0) keeps the whole option as the name and the section is
    // ConfigEditor::kKeySection.
    const qsizetype colon = option.indexOf(QLatin1Char(':'));
    const QString section = colon < 0 ? ConfigEditor::kKeySection : option.left(colon).trimmed();
    const QString name = option.mid(colon + 1).trimmed();
    // The value is stored trimmed, so a value made only of spaces is refused like an empty one.
    if (section.isEmpty() || name.isEmpty() || value.trimmed().isEmpty())
        return fail(QStringLiteral("la section, le nom et la valeur de l'option ne peuvent être vides."));
    if (!BaseOptions(base).writeOption(section, name, value.trimmed()))
        return fail(QStringLiteral("l'option %1:%2 n'a pu être enregistrée.").arg(section, name));
    out() << section << ':' << name << '\n';
    return 0;
}

int runConfig(const QStringList& args)
{
    if (args.size() != 1 && args.size() != 3)
        return fail(kUsage);
    CliSession session(args[0]);
    if (!session.open({false, args.size() == 1}))
        return 1;
    // A database error from the listing or the write becomes a message on stderr and exit code 1,
    // rather than an exception leaving the command.
    try {
        return args.size() == 1 ? listOptions(session.base()) : setOption(session.base(), args[1], args[2]);
    } catch (const DbError& e) {
        return fail(e.description());
    }
}

const CommandRegistration regConfig{"config", "RÉPERTOIRE [[SECTION:]NOM VALEUR]",
                                    "liste les options de la base, ou en change une", &runConfig};

} // namespace

} // namespace velarin::cli
