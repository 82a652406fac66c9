/*
 * Copies the current idea between rows of table "Idée" and the in-memory CurrentIdea. recordToForm
 * reads the protection, colour, identifier, title, text, keys, dates, reference and object file,
 * then notifies the windows. formToRecord writes these back into a row already in edit mode. The
 * class also adds rows filled with defaults and provisional identifiers, seeks ideas under the
 * session tracker, deletes an idea with its reference link and its "Analyse" rows inside one
 * transaction, and writes the clip file. Key lines come from the table's classification indexes
 * and are built only while the list is empty.
 */
#include "core/ideas/IdeaRecord.h"

#include "core/ideas/IdeaClipboardText.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/Protection.h"
#include "core/references/ReferenceLinks.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/DateFormats.h"
#include "core/shell/DayDate.h"
#include "core/shell/Session.h"
#include "core/shell/SessionTracker.h"
#include "core/shell/StatusIndicator.h"
#include "core/shell/TextUtils.h"
#include "core/shell/UpperCase.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"

#include <QFile>

namespace velarin {

const QString IdeaRecord::kTable = QStringLiteral("Idée");
const QString IdeaRecord::kIdIndex = QStringLiteral("SYSCluqIdx");
const QString IdeaRecord::kAppVersion = QStringLiteral("Velarin 2.NTi béta");

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBlank = QStringLiteral(" ");
const QString kNoKeys = QStringLiteral("???");

FieldValue defaultFor(FieldType type, DayCount now)
{
    switch (type) {
    case FieldType::YesNo:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Single:
    case FieldType::Double:
        // Every numeric and yes/no field starts at 0, date fields start at the current day count,
        // and text and memo fields fall through to a single blank.
        return 0;
    case FieldType::Date:
        return now;
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return kBlank;
}

// The text of a field, empty when null, missing, blank or "???".
QString shownText(const Recordset& rows, const QString& name)
{
    const int pos = rows.fieldPosition(name);
    if (pos < 0)
        return {};
    const QString v = rows.value(pos).toString().trimmed();
    return v == kNoKeys ? QString() : v;
}

// A rich text field: empty when null or blank.
QString richText(const Recordset& rows, const QString& name)
{
    const QString v = rows.value(name).toString();
    return v.trimmed().isEmpty() ? QString() : v;
}

// A date field as a day count; nothing when null or missing.
std::optional<DayCount> dateOf(const Recordset& rows, const QString& name)
{
    const int pos = rows.fieldPosition(name);
    if (pos < 0 || rows.value(pos).isNull())
        return std::nullopt;
    return rows.value(pos).toDouble();
}

void setIfPresent(TableCursor& rows, const QString& name, const FieldValue& value)
{
    const int pos = rows.fieldPosition(name);
    if (pos >= 0)
        rows.setValue(pos, value);
}

bool isClassificationIndex(const IndexDef& index)
{
    // A classification index is one that is not primary, whose name does not start with "SYS" in
    // any case, whose name is not "à jour du", and which has at least one field. Its key line uses
    // the first field without brackets.
    return !index.primary && !index.name.startsWith(QLatin1String("SYS"), Qt::CaseInsensitive)
        && index.name != QStringLiteral("à jour du") && !index.fields.isEmpty();
}

} // namespace

QList<KeyLine> IdeaRecord::classificationLines(Database& db)
{
    QList<KeyLine> lines;
    for (const IndexDef& index : db.tableDef(kTable).indexes)
        if (isClassificationIndex(index))
            lines.append({index.name, unbracket(index.fields.first()), {}});
    return lines;
}

void IdeaRecord::ensureKeyLines()
{
    if (m_ws.idea().keyLines.isEmpty())
        m_ws.idea().keyLines = classificationLines(m_ws.database());
}

bool IdeaRecord::addRecordWithDefaults(TableCursor& rows, bool keepEditing)
{
    // On a read-only base nothing is added, yet the method still returns true.
    if (m_ws.readOnly())
        return true;
    try {
        const DayCount now = m_ws.session().now();
        rows.addNew();
        for (int i = 0; i < rows.fieldCount(); ++i)
            rows.setValue(i, defaultFor(rows.fieldDef(i).type, now));
        // The first field of each unique index gets a value from provisionalId().
        for (const IndexDef& index : m_ws.database().tableDef(rows.tableName()).indexes)
            if (index.unique && !index.fields.isEmpty())
                rows.setValue(unbracket(index.fields.first()), m_ws.ids().provisionalId());
        rows.update();
        // After update() the cursor moves onto the row just added.
        rows.setBookmark(rows.lastModified());
        if (keepEditing)
            rows.edit();
        return true;
    } catch (const DbError&) {
        // Discards the partly filled new row.
        rows.cancelUpdate();
        return false;
    }
}

bool IdeaRecord::seekIdea(TableCursor& rows, const QString& id)
{
    if (!IdGenerator::isLookupId(id))
        return false;
    // The tracker is used only while state.trackerOn is set. An identifier marked bad is refused
    // before any read, and beginRead and endRead bracket the seek on both the success and the
    // error path.
    SessionTracker* tracker = m_ws.session().state.trackerOn ? m_ws.tracker : nullptr;
    if (tracker) {
        if (tracker->isBad(id)) {
            m_ws.session().reporter().reportError(
                QStringLiteral("Les données de cette idée sont corrompues. L'idée ne sera pas chargée.") + kCrLf
                    + QStringLiteral("Identificateur: ") + id,
                true);
            return false;
        }
        tracker->beginRead(id);
    }
    bool found = false;
    try {
        rows.setIndex(kIdIndex);
        rows.seek({id});
        found = !rows.noMatch();
    } catch (const DbError& e) {
        if (tracker)
            tracker->endRead();
        m_ws.session().reporter().reportError(errorText(QStringLiteral("Impossible de sélectionner l'idée."), e.description()));
        return false;
    }
    if (tracker)
        tracker->endRead();
    return found;
}

void IdeaRecord::protectionFromRecord(const TableCursor& rows)
{
    CurrentIdea& idea = m_ws.idea();
    idea.levelListEnabled = true;
    const std::optional<ProtectionFlags> flags = Protection::readProtection(rows, m_ws.programKey());
    if (!flags) {
        // A protection that cannot be read sets locked, signed and analysis allowed all to true,
        // and protectionIndex keeps its previous value. Because the idea counts as locked,
        // formToRecord then skips its content.
        idea.locked = idea.signedMark = idea.analysisAllowed = true;
        return;
    }
    idea.locked = flags->locked;
    idea.signedMark = flags->signedMark;
    idea.analysisAllowed = flags->analysisAllowed;
    // A level outside the list of level names selects nothing (-1).
    idea.protectionIndex = flags->level < m_ws.levelNames().size() ? flags->level : -1;
}

void IdeaRecord::keysFromRecord(TableCursor& rows)
{
    CurrentIdea& idea = m_ws.idea();
    for (KeyLine& line : idea.keyLines)
        line.value = shownText(rows, line.field);
    idea.keyList = shownText(rows, QStringLiteral("Analyse"));
    idea.updated = dateOf(rows, QStringLiteral("DteMaj"));
    idea.created = dateOf(rows, QStringLiteral("DteCre"));
    // A row that has an update date but no creation date shows the update date as its creation
    // date. creationPending makes formToRecord write that date into DteCre at the next save.
    idea.creationPending = !idea.created && idea.updated;
    if (idea.creationPending)
        idea.created = idea.updated;
    idea.reference = shownText(rows, QStringLiteral("DocRef"));
}

void IdeaRecord::recordToForm(TableCursor& rows)
{
    CurrentIdea& idea = m_ws.idea();
    try {
        const BusyGuard busy(m_ws.session().status(), QString());
        ensureKeyLines();
        protectionFromRecord(rows);
        const int colorPos = rows.fieldPosition(QStringLiteral("SYSColor"));
        const qint64 color = colorPos < 0 ? 0 : rows.value(colorPos).toInt();
        // A colour of 0, or a missing colour field, shows as kWhite.
        idea.color = color == 0 ? CurrentIdea::kWhite : static_cast<int>(color);
        const FieldValue cluq = rows.value(QStringLiteral("Cluq"));
        if (!cluq.isNull())
            idea.id = cluq.toString().trimmed();
        idea.title = richText(rows, QStringLiteral("Titre"));
        idea.text = richText(rows, QStringLiteral("Texte"));
        keysFromRecord(rows);
        idea.objectFile = shownText(rows, QStringLiteral("SYSObjFile"));
        idea.objectFileChanged = false;
    } catch (const DbError& e) {
        m_ws.session().reporter().reportError(
            errorText(QStringLiteral("Erreur lors de la recopie de la BD vers les formulaires: "), e.description()));
    }
    m_ws.notifyShown();
}

void IdeaRecord::keysToRecord(TableCursor& rows)
{
    for (const KeyLine& line : std::as_const(m_ws.idea().keyLines)) {
        const QString value = line.value.trimmed();
        try {
            setIfPresent(rows, line.field, value.isEmpty() ? kNoKeys : value.left(24));
        } catch (const DbError&) {
            // A field that cannot be written is left as it was.
        }
    }
}

void IdeaRecord::protectionToRecord(TableCursor& rows)
{
    const CurrentIdea& idea = m_ws.idea();
    ProtectionFlags flags{idea.protectionIndex, idea.locked, idea.signedMark, idea.analysisAllowed};
    const QString key = m_ws.programKey();
    setIfPresent(rows, QStringLiteral("Protection"), idea.protectionIndex);
    setIfPresent(rows, QStringLiteral("SYSProtFlags"), Protection::scrambledFlags(flags.pack(), key));
    const SessionState& s = m_ws.session().state;
    setIfPresent(rows, QStringLiteral("SYSCode"), Protection::scrambledOwner(s.ownerPseudonym, s.ownerCode, key));
}

void IdeaRecord::formToRecord(TableCursor& rows, bool updateDate)
{
    // Nothing is written unless the cursor is editing and the base is writable; the method returns
    // silently otherwise.
    if (!rows.editing() || m_ws.readOnly())
        return;
    m_ws.readWindows();
    CurrentIdea& idea = m_ws.idea();
    // A locked idea keeps its stored content; only its protection and object file are written.
    if (!idea.locked) {
        setIfPresent(rows, QStringLiteral("Cluq"), idea.id.left(12));
        const QString titlePlain = RtfToText(idea.title);
        const int titlePos = rows.requirePosition(QStringLiteral("Titre"));
        const FieldDef titleDef = rows.fieldDef(titlePos);
        // The title is stored as a blank when its plain text is empty, and as plain text cut to
        // 128 characters in a 128-character Text field. In any other field it keeps its rich text.
        if (titlePlain.isEmpty())
            rows.setValue(titlePos, kBlank);
        else if (titleDef.type == FieldType::Text && titleDef.size == 128)
            rows.setValue(titlePos, titlePlain.left(128));
        else
            rows.setValue(titlePos, idea.title);
        // The text is judged by its plain content: rich markup around no characters is stored as a
        // blank.
        rows.setValue(QStringLiteral("Texte"), RtfToText(idea.text).isEmpty() ? kBlank : idea.text);
        setIfPresent(rows, QStringLiteral("SYSColor"), idea.color);
        keysToRecord(rows);
        rows.setValue(QStringLiteral("Analyse"), idea.keyList.isEmpty() ? kNoKeys : upperCase(idea.keyList.left(2048)));
        const DayCount now = m_ws.session().now();
        // The date moves to now only when asked, or when the idea has no update date yet. For
        // example, with updateDate false and a date already set, the old date is kept.
        if (updateDate || !idea.updated)
            idea.updated = now;
        rows.setValue(QStringLiteral("DteMaj"), *idea.updated);
        if (idea.creationPending && idea.created)
            setIfPresent(rows, QStringLiteral("DteCre"), *idea.created);
        // The pending flag is cleared even when there was no creation date to write.
        idea.creationPending = false;
        setIfPresent(rows, QStringLiteral("DocRef"), idea.reference.isEmpty() ? kBlank : idea.reference.left(12));
    }
    protectionToRecord(rows);
    if (idea.objectFileChanged) {
        const QString file = idea.objectFile.trimmed();
        setIfPresent(rows, QStringLiteral("SYSObjFile"), file.isEmpty() ? kBlank : file);
        idea.objectFileChanged = false;
    }
}

void IdeaRecord::noteUpdateDay()
{
    const CurrentIdea& idea = m_ws.idea();
    // For an unlocked idea with an update date, that date in ISO form is added as a "STD" option
    // item of DteMaj.
    if (!idea.locked && idea.updated)
        BaseOptions(m_ws.base()).addOptionItem(QStringLiteral("STD"), QStringLiteral("DteMaj"),
                                               formatIsoDate(*idea.updated));
}

bool IdeaRecord::deleteIdeaRecord(const QString& id)
{
    const BusyGuard busy(m_ws.session().status(), QString());
    // Empty and provisional identifiers are not deleted; the method returns false without any
    // notice.
    if (id.isEmpty() || IdGenerator::isProvisional(id))
        return false;
    QString failure;
    try {
        ReferenceLinks references(m_ws.database(), m_ws.base().settings().referenceTable, m_ws.base().errors());
        const QString reference = references.ideaReference(id);
        // Success returns at once. Otherwise the failure text filled by deleteRows, or by the
        // catch below, is reported.
        if (m_ws.links().aroundReferenceChange(reference, [&] { return deleteRows(references, id, &failure); }))
            return true;
    } catch (const DbError& e) {
        failure = errorText(QStringLiteral("Erreur lors de la suppression de l'idée"), e.description());
    }
    // Reported once the transaction is over: no dialog waits with the base locked.
    m_ws.session().reporter().reportError(failure, true);
    return false;
}

bool IdeaRecord::deleteRows(ReferenceLinks& references, const QString& id, QString* failure)
{
    try {
        // The seek, the unlink, the row deletion and the removal of the "Analyse" rows happen
        // inside one transaction, which is committed only after all of them succeed.
        TransactionGuard transaction(m_ws.database());
        TableCursor& lookup = *m_ws.base().lookupRows();
        lookup.setIndex(kIdIndex);
        lookup.seek({id});
        // When no row matches, the failure text carries no database description.
        if (lookup.noMatch()) {
            *failure = QStringLiteral("Erreur lors de la tentative de suppression d'une idée: ");
            return false;
        }
        // The reference is unlinked only when the idea actually has one.
        if (!references.ideaReference(id).isEmpty())
            references.unlink(id);
        lookup.deleteRow();
        m_ws.database().execute(QStringLiteral("PARAMETERS pCluq Text; DELETE * FROM Analyse WHERE Cluq = pCluq"), {id});
        transaction.commit();
        return true;
    } catch (const DbError& e) {
        *failure = errorText(QStringLiteral("Erreur lors de la suppression de l'idée"), e.description());
        return false;
    }
}

void IdeaRecord::writeClipFile(const QString& requestedId)
{
    const QString path = m_ws.session().settings().text(BaseKeys::Donnees::FichierClip);
    // With no clip file path set, nothing is written.
    if (path.trimmed().isEmpty())
        return;
    const DayCount now = m_ws.session().now();
    // The general date form: short date and time of day to the second.
    const QString stamp = fromDayCount(now).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    QFile file(path);
    // A file that cannot be opened is skipped silently; any earlier content is replaced, because
    // the file is opened with Truncate.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The file holds the program version line, the time stamp line and the idea text built for the
    // requested identifier, each ending in CRLF, encoded in UTF-8.
    file.write((kAppVersion + kCrLf + stamp + kCrLf + IdeaClipboardText::build(m_ws.idea(), requestedId) + kCrLf).toUtf8());
}

} // namespace velarin
