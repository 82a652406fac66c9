/*
 * Serves the keys window from the current idea's working copy. loadRows builds the rows, and
 * chooseRow opens the value chooser with the list that valueList reads from configuration section
 * STD. putValue, validate and erase change a row's value through setValue, which raises only the
 * modified flag. Whether editing is allowed is decided from the workspace's idea flags and
 * read-only state. The only write to the base made here is validate's addition of a known value.
 */
#include "core/ideas/ClassificationEditor.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/Session.h"
#include "core/shell/TextUtils.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/DbError.h"
#include "core/storage/FrenchOrder.h"


namespace velarin {

const QString ClassificationEditor::kNoIndexMessage =
    QStringLiteral(" La table Idée doit contenir au moins un index outre l'index primaire.");
const QString ClassificationEditor::kNoFieldMessage = QStringLiteral("Nom de clef indéterminé.");
const QString ClassificationEditor::kNoReferenceMessage =
    QStringLiteral("L'idée courante n'a pas de référence documentaire");

namespace {
const QString kValueLists = QStringLiteral("STD");
const QString kSeparator = QStringLiteral(";");
} // namespace

void ClassificationEditor::loadRows()
{
    QList<KeyLine>& lines = m_ws.idea().keyLines;
    // Rows already in the working copy are kept; only an empty list is read from the base.
    if (lines.isEmpty()) {
        try {
            lines = IdeaRecord::classificationLines(m_ws.database());
        } catch (const DbError&) {
            lines.clear(); // reported below as a table without classification
        }
    }
    if (lines.isEmpty())
        m_ws.session().reporter().reportError(kNoIndexMessage, true);
}

bool ClassificationEditor::editable() const
{
    const CurrentIdea& idea = m_ws.idea();
    return idea.inEdit && !idea.locked && !m_ws.readOnly();
}

ClassificationEditor::Choice ClassificationEditor::chooseRow(int row)
{
    // The attempt to enter edit comes first so that editable() sees its outcome.
    m_ws.editor().editOnTyping(1);
    if (!editable()) {
        m_ws.session().reporter().beep();
        return {};
    }
    Choice choice;
    choice.shown = true;
    const QList<KeyLine>& lines = m_ws.idea().keyLines;
    // An out-of-range row, or a row without a field, still returns shown as true, with empty text
    // and no items.
    if (row < 0 || row >= lines.size() || lines[row].field.isEmpty()) {
        m_ws.session().reporter().reportError(kNoFieldMessage, true);
        return choice;
    }
    choice.text = lines[row].value;
    choice.items = valueList(lines[row].field);
    return choice;
}

QStringList ClassificationEditor::valueList(const QString& field)
{
    QString list;
    try {
        // The list is looked up under the row's field name.
        list = BaseOptions(m_ws.base()).readOption(kValueLists, field);
    } catch (const DbError&) {
        return {}; // an unreadable list offers nothing to choose
    }
    if (list.trimmed().isEmpty())
        return {};
    // Each piece between separators, trimmed; a blank piece (in the middle or
    // after the final separator) gives an empty entry.
    QStringList items;
    for (QString rest = list; !rest.isEmpty();)
        items.append(nextToken(rest, rest, kSeparator).trimmed());
    // Blank entries are sorted along with the others.
    FrenchOrder::sort(items);
    return items;
}

bool ClassificationEditor::setValue(int row, const QString& value)
{
    CurrentIdea& idea = m_ws.idea();
    if (row < 0 || row >= idea.keyLines.size())
        return false;
    idea.keyLines[row].value = value;
    idea.modified = true;
    return true;
}

void ClassificationEditor::typed() { m_ws.idea().modified = true; }

void ClassificationEditor::putValue(int row, const QString& text) { setValue(row, text); }

void ClassificationEditor::validate(int row, const QString& text)
{
    const QString value = text.trimmed();
    // An out-of-range row or blank text stops here, but blank text has already emptied the row's
    // value.
    if (!setValue(row, value) || value.isEmpty())
        return;
    // A list that refuses new values says so; the idea keeps the value anyway.
    BaseOptions(m_ws.base()).addKeyValue(kValueLists, m_ws.idea().keyLines[row].label, value);
}

// A null string, which the trimmed-blank tests treat as empty.
void ClassificationEditor::erase(int row) { setValue(row, QString()); }

bool ClassificationEditor::referenceCanBeShown()
{
    // A reference made only of spaces counts as none.
    if (!m_ws.idea().reference.trimmed().isEmpty())
        return true;
    m_ws.session().reporter().reportError(kNoReferenceMessage);
    return false;
}

} // namespace velarin
