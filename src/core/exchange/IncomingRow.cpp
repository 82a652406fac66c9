/*
 * Checks rows read from an exchange base against the local table's field definitions before they
 * are written. ideaFault checks the identifier first. It then checks each field that the local
 * table has under the same name, case ignored, and finally the key list. It returns the first
 * fault as a sentence for the person. fieldsFault does the field step alone, for rows of other
 * tables.
 */
#include "core/exchange/IncomingRow.h"

#include "core/ideas/IdGenerator.h"
#include "core/storage/Recordset.h"

#include <cmath>

namespace velarin::IncomingRow {

namespace {

// 1 January 100 and the day after 31 December 9999, as day counts.
constexpr double kFirstDay = -657434.0;
constexpr double kPastLastDay = 2958466.0;

const FieldDef* findField(const QList<FieldDef>& fields, const QString& name)
{
    for (const FieldDef& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString valueFault(const QString& name, const FieldValue& value, const FieldDef& field)
{
    // A null value is accepted for any field. Only dates and texts of a positive size are checked,
    // and other types pass.
    if (value.isNull())
        return {};
    if (field.type == FieldType::Date) {
        const bool number = value.isReal() || value.isInteger();
        // A date stored as anything but a number fails, whatever it reads as.
        if (!number || !isCalendarDate(value.toDouble()))
            return QStringLiteral("la date du champ %1 n'est pas une date valide").arg(name);
    } else if (field.type == FieldType::Text && field.size > 0 && value.toString().size() > field.size) {
        return QStringLiteral("le champ %1 dépasse %2 caractères").arg(name).arg(field.size);
    }
    return {};
}

FieldValue valueNamed(const Values& row, const QString& name)
{
    for (const auto& [field, value] : row)
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

} // namespace

Values valuesOf(const Recordset& row)
{
    Values values;
    for (int i = 0; i < row.fieldCount(); ++i)
        values.append({row.fieldDef(i).name, row.value(i)});
    return values;
}

QList<FieldDef> fieldsOf(const Recordset& rows)
{
    QList<FieldDef> fields;
    for (int i = 0; i < rows.fieldCount(); ++i)
        fields << rows.fieldDef(i);
    return fields;
}

// The range is half open: -657434 passes and 2958466 does not. Infinity and NaN fail the finite
// test before any comparison.
bool isCalendarDate(double days) { return std::isfinite(days) && days >= kFirstDay && days < kPastLastDay; }

QString fieldsFault(const Values& row, const QList<FieldDef>& local)
{
    for (const auto& [name, value] : row) {
        // Fields the local table lacks are skipped, and the first fault found ends the check.
        const FieldDef* field = findField(local, name);
        const QString fault = field ? valueFault(name, value, *field) : QString();
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

QString keyListFault(const QString& keyList)
{
    // The whole list is capped at 2048 characters, then each space-separated key, trimmed, at 24.
    // The message quotes only the first 24 characters of the key.
    if (keyList.size() > kMaxKeyList)
        return QStringLiteral("la liste des clefs dépasse %1 caractères").arg(kMaxKeyList);
    for (const QString& key : keyList.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (key.trimmed().size() > kMaxKey)
            return QStringLiteral("la clef « %1 » dépasse %2 caractères").arg(key.left(kMaxKey)).arg(kMaxKey);
    return {};
}

QString idFault(const QString& id)
{
    // The identifier is quoted with at most 12 characters.
    return IdGenerator::isLookupId(id) ? QString() : QStringLiteral("identificateur non valide « %1 »").arg(id.left(12));
}

QString ideaFault(const Values& row, const QList<FieldDef>& local)
{
    QString fault = idFault(valueNamed(row, QStringLiteral("Cluq")).toString().trimmed());
    if (fault.isEmpty())
        fault = fieldsFault(row, local);
    return fault.isEmpty() ? keyListFault(valueNamed(row, QStringLiteral("Analyse")).toString()) : fault;
}

} // namespace velarin::IncomingRow
