#include "core/dde/IdeaFields.h"

#include "core/dde/ServerHost.h"
#include "core/ideas/IdeaLimits.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/richtext/RichDocument.h"
#include "core/richtext/RtfWriter.h"
#include "core/shell/DateFormats.h"
#include "core/shell/LeadingNumber.h"

namespace velarin {

namespace {

bool is(const QString& field, QStringView name) { return field.compare(name, Qt::CaseInsensitive) == 0; }

QString storedText(const FieldValue& value, FieldType type)
{
    if (value.isNull())
        return {};
    if (type == FieldType::Date)
        return formatDisplayDate(value.toDouble());
    if (value.isText())
        return value.toString();
    return numberText(value.toDouble());
}

// What the field holds: the title and the text as much as their boxes.
int sizeLimit(const QString& field, const FieldDef& def)
{
    if (is(field, u"Titre"))
        return IdeaLimits::kTitle;
    if (is(field, u"Texte"))
        return IdeaLimits::kText;
    return def.size;
}

QString rtfOf(const QString& plain) { return RtfWriter::write(RichDocument::fromPlainText(plain)); }

} // namespace

std::optional<QString> IdeaFields::workingCopyValue(const QString& field)
{
    CurrentIdea& idea = m_ws.idea();
    if (is(field, u"Titre"))
        return m_host.shownTitle();
    if (is(field, u"Texte"))
        return m_host.shownText();
    if (is(field, u"Cluq"))
        return idea.id;
    if (is(field, u"DteCre"))
        return idea.creationLabel();
    if (is(field, u"DteMaj"))
        return idea.updateLabel();
    if (is(field, u"Analyse"))
        return idea.keyList;
    if (is(field, u"DocRef"))
        return idea.reference;
    if (is(field, u"SYSObjFile"))
        return idea.objectFile;
    if (const KeyLine* line = idea.keyLine(field))
        return line->value;
    return std::nullopt;
}

std::optional<QString> IdeaFields::copy(const QString& field)
{
    TableCursor& rows = m_ws.rows();
    const FieldDef def = rows.fieldDef(field); // 3265 for an unknown field
    m_ws.readWindows();
    const QString value = workingCopyValue(field).value_or(storedText(rows.value(field), def.type));
    if (value.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

QString IdeaFields::pasteRefusal(const QString& field, const QString& text)
{
    const FieldDef def = m_ws.rows().fieldDef(field); // 3265 for an unknown field
    const bool date = is(field, u"DteCre");
    const bool writable = is(field, u"Titre") || is(field, u"Texte") || date || m_ws.idea().keyLine(field);
    if (!writable || (def.type != FieldType::Text && def.type != FieldType::Memo && !date))
        return QStringLiteral("Le champ %1 ne peut pas être modifié par une autre application.").arg(def.name);
    if (text.isEmpty())
        return QStringLiteral("Le presse-papiers ne contient pas de texte.");
    if (const int limit = sizeLimit(field, def); limit > 0 && text.size() > limit)
        return QStringLiteral("Texte trop long pour le champ %1 (%2 caractères au plus).").arg(def.name).arg(limit);
    if (date && !tryParseDate(text.trimmed()))
        return QStringLiteral("Date invalide pour le champ %1 : %2").arg(def.name, text);
    return {};
}

QString IdeaFields::paste(const QString& field, const QString& text)
{
    if (QString refusal = pasteRefusal(field, text); !refusal.isEmpty())
        return refusal;
    m_ws.readWindows();
    if (!m_ws.commands().insertion(is(field, u"Titre")))
        return QStringLiteral("L'idée courante ne peut pas être modifiée : elle est verrouillée, protégée "
                              "ou la base est en lecture seule.");
    assign(field, text);
    m_ws.editor().markModified();
    m_ws.notifyShown();
    return {};
}

void IdeaFields::assign(const QString& field, const QString& text)
{
    CurrentIdea& idea = m_ws.idea();
    if (is(field, u"Titre"))
        idea.title = rtfOf(text);
    else if (is(field, u"Texte"))
        idea.text = rtfOf(text);
    else if (is(field, u"DteCre")) {
        idea.created = tryParseDate(text.trimmed());
        idea.creationPending = true; // the next save writes it
    }
    else
        idea.keyLine(field)->value = text;
}

} // namespace velarin
