/*
 * Copies the current idea's working fields into an IdeaToSend and looks up its documentary
 * reference in the reference table whose name comes from the settings.
 */
#include "core/textprod/IdeaToSendReader.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/Session.h"
#include "core/shell/SettingKeys.h"
#include "core/storage/Snapshot.h"

namespace velarin {

namespace {

// Returns no value for a blank reference, a reference with no row, or any exception during the
// query. Otherwise it returns the Text and Memo fields of the first matching row in column order,
// skipping DocRef, Cluqs and Liens in any letter case. The reference is trimmed before the
// parameterised lookup.
std::optional<QStringList> referenceFields(IdeaWorkspace& ideas, const QString& reference)
{
    if (reference.trimmed().isEmpty())
        return std::nullopt;
    try {
        const QString table = ideas.session().settings().text(BaseKeys::Donnees::TableReferences);
        auto rows = ideas.database().openSnapshot(QStringLiteral("SELECT * FROM [%1] WHERE DocRef = ?").arg(table),
                                                  {FieldValue(reference.trimmed())});
        if (rows->eof())
            return std::nullopt;
        QStringList values;
        for (int i = 0; i < rows->fieldCount(); ++i) {
            const FieldDef def = rows->fieldDef(i);
            const bool skipped = def.name.compare(u"DocRef", Qt::CaseInsensitive) == 0
                                 || def.name.compare(u"Cluqs", Qt::CaseInsensitive) == 0
                                 || def.name.compare(u"Liens", Qt::CaseInsensitive) == 0;
            if (!skipped && (def.type == FieldType::Text || def.type == FieldType::Memo))
                values.append(rows->value(i).toString());
        }
        return values;
    } catch (const std::exception&) {
        return std::nullopt; // a base without its reference table sends no reference
    }
}

} // namespace

IdeaToSend readIdeaToSend(IdeaWorkspace& ideas)
{
    const CurrentIdea& idea = ideas.idea();
    IdeaToSend out;
    out.identifier = idea.id;
    out.title = idea.title;
    out.text = idea.text;
    out.objectFile = idea.objectFile;
    out.created = idea.creationLabel();
    out.updated = idea.updateLabel();
    // The protection name stays empty when the index lies outside the level names, as -1 does.
    const QStringList levels = ideas.levelNames();
    if (idea.protectionIndex >= 0 && idea.protectionIndex < levels.size())
        out.protectionName = levels[idea.protectionIndex];
    // Managed keys keep the order of keyLines.
    for (const KeyLine& line : idea.keyLines)
        out.managedKeys.append({line.label, line.value});
    out.referenceFields = referenceFields(ideas, idea.reference);
    return out;
}

} // namespace velarin
