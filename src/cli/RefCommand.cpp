// velarin-cli ref: one reference, field by field ("Nom=valeur", one a line).
#include "cli/CliCommands.h"
#include "cli/RefCliBase.h"
#include "core/references/ReferenceForm.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::cli {

namespace {

int runRef(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli ref RÉPERTOIRE RÉFÉRENCE"));
    RefCliBase refs(args[0]);
    // The base is opened read-only because the reference is only shown.
    if (!refs.open(true))
        return 1;
    const QString docRef = args[1].trimmed();
    // Dereferencing is backed by open, which fails when referenceRows() is null.
    TableCursor& rows = *refs.base().referenceRows();
    try {
        // seek leaves the cursor on the reference, and the form reads its fields from that row.
        if (!ReferenceLinks::seek(rows, docRef))
            return fail(QStringLiteral("aucune référence n'a l'identificateur « %1 »").arg(docRef));
        ReferenceForm form;
        form.build(rows);
        form.show(rows);
        // Every field of the table is printed in table order. A field the form shows takes the
        // form's text, and any other field takes the raw value, trimmed.
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const QString name = rows.fieldDef(i).name;
            const int shown = form.indexOf(name);
            const QString value = shown >= 0 ? form.field(shown).text : rows.value(i).toString().trimmed();
            out() << name << '=' << value << '\n';
        }
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

const CommandRegistration registration{"ref", "RÉPERTOIRE RÉFÉRENCE",
                                       "affiche une référence documentaire, un champ par ligne", &runRef};

} // namespace

} // namespace velarin::cli
