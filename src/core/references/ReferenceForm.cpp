/*
 * Turns the columns of the reference table other than the link columns into editable fields, shows
 * a row's values as text, and writes back only the fields changed since they were shown. build
 * must run first on the table's rows, because each field keeps its column position. show then
 * records the shown text, box, nullness and date that changed() compares against. store converts
 * and checks each changed field and writes nothing if one is refused, and markStored then makes
 * the stored values the shown ones.
 */
#include "core/references/ReferenceForm.h"

#include "core/shell/DateFormats.h"
#include "core/shell/DayDate.h"
#include "core/shell/ErrorReporter.h"
#include "core/references/ReferenceNotices.h"
#include "core/storage/TableCursor.h"

#include <QLocale>
#include <limits>

namespace velarin {

const QString ReferenceForm::kNull = QStringLiteral("ND");

namespace {

// Built once on first use; numberText uses it, so a non-integer number shows with a decimal comma,
// for example 2.5 as "2,5".
const QLocale& french()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

bool isInteger(FieldType t) { return t == FieldType::Integer || t == FieldType::Long; }

QString numberText(const FieldValue& v, FieldType type)
{
    if (isInteger(type))
        return QString::number(v.toInt());
    return french().toString(v.toDouble(), 'g', 15);
}

// Accepts the display form back: blanks and no-break spaces are removed and a comma becomes a
// point, so "1 234,5" reads as 1234.5.
std::optional<double> readNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

void refuse(ErrorReporter& errors, const ReferenceField& f, const QString& why)
{
    errors.reportError(QStringLiteral("Le champ <") + f.name + QStringLiteral("> ") + why, true);
}

} // namespace

bool ReferenceField::isNumber() const
{
    return type == FieldType::Integer || type == FieldType::Long || type == FieldType::Single
           || type == FieldType::Double;
}

bool ReferenceForm::isLinkColumn(const QString& name)
{
    for (const char* link : {"DocRef", "Cluqs", "Liens"})
        if (sameName(name, QString::fromLatin1(link)))
            return true;
    return false;
}

void ReferenceForm::build(const Recordset& rows)
{
    m_fields.clear();
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const FieldDef def = rows.fieldDef(i);
        if (isLinkColumn(def.name))
            continue;
        ReferenceField f;
        f.name = def.name;
        f.type = def.type;
        f.size = def.size;
        f.column = i;
        m_fields.append(f);
    }
}

int ReferenceForm::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (sameName(m_fields[i].name, name))
            return i;
    return -1;
}

void ReferenceForm::show(const Recordset& rows)
{
    for (ReferenceField& f : m_fields) {
        const FieldValue v = rows.value(f.column);
        // Only a Yes/No column can be checked; a Null shows as ND whatever the column's type.
        f.checked = f.type == FieldType::YesNo && v.toInt() != 0;
        if (v.isNull())
            f.text = kNull;
        else if (f.type == FieldType::Date)
            f.text = formatDisplayDate(v.toDouble());
        else if (f.isNumber() || f.type == FieldType::YesNo)
            f.text = numberText(v, f.type);
        else
            f.text = v.toString();
        // This is the shown state that changed() compares with, and any forced mark from
        // markAllChanged ends here.
        f.shownText = f.text;
        f.shownChecked = f.checked;
        f.shownNull = v.isNull();
        f.shownDate = f.type == FieldType::Date ? v.toDouble() : 0.0;
        f.forced = false;
    }
}

bool ReferenceForm::changed() const
{
    return std::any_of(m_fields.cbegin(), m_fields.cend(), [](const ReferenceField& f) { return f.changed(); });
}

std::optional<FieldValue> ReferenceForm::valueToStore(const ReferenceField& f, DayCount now, ErrorReporter& errors,
                                                      bool* refused) const
{
    if (!f.changed())
        return std::nullopt;
    const QString text = f.text.trimmed();
    // A field still showing ND for a Null stays Null, even when it is forced.
    if (f.shownNull && text == kNull)
        return FieldValue();
    switch (f.type) {
    case FieldType::YesNo:
        return FieldValue(f.checked ? -1 : 0);
    case FieldType::Date: {
        if (text.isEmpty())
            return FieldValue(now);
        // The date as shown keeps its century, which two digits of year do not tell.
        if (!f.shownNull && text == f.shownText.trimmed())
            return FieldValue(f.shownDate);
        const std::optional<DayCount> date = tryParseDate(text.toUpper());
        return date ? std::optional<FieldValue>(FieldValue(*date)) : std::nullopt;
    }
    case FieldType::Text:
    case FieldType::Memo:
        // Only a Text column with a known size is limited; a Memo column is not.
        if (f.type == FieldType::Text && f.size > 0 && text.size() > f.size) {
            refuse(errors, f,
                   QStringLiteral("est limité à %1 caractères.").arg(f.size) + refnotice::kLineBreak
                       + QStringLiteral("Son contenu actuel est trop long : raccourcissez-le pour l'enregistrer."));
            *refused = true;
            return std::nullopt;
        }
        // An empty text is stored as one blank, never as Null.
        return FieldValue(text.isEmpty() ? QStringLiteral(" ") : text);
    default:
        break;
    }
    // Numbers: empty or ND stores Null, and anything else must read as a number.
    if (text.isEmpty() || text == kNull)
        return FieldValue();
    const std::optional<double> number = readNumber(text);
    const bool integer = isInteger(f.type);
    // Integer allows -32768 to 32767 and Long the 32-bit range; a fraction or a value outside is
    // refused, so "3,5" or "40000" in an Integer field gets the message with its range.
    const double limit = f.type == FieldType::Integer ? 32767.0 : std::numeric_limits<qint32>::max();
    if (!number || (integer && (*number != static_cast<double>(static_cast<qint64>(*number))
                                || *number > limit || *number < -limit - 1))) {
        refuse(errors, f, integer ? QStringLiteral("attend un nombre entier de %1 à %2.")
                                        .arg(static_cast<qint64>(-limit - 1)).arg(static_cast<qint64>(limit))
                                  : QStringLiteral("attend un nombre."));
        *refused = true;
        return std::nullopt;
    }
    return integer ? FieldValue(static_cast<qint64>(*number)) : FieldValue(*number);
}

bool ReferenceForm::store(TableCursor& rows, DayCount now, ErrorReporter& errors) const
{
    // Values are gathered first and written only when no field is refused, so a refusal leaves the
    // row untouched.
    QList<std::pair<int, FieldValue>> values;
    for (const ReferenceField& f : m_fields) {
        bool refused = false;
        const std::optional<FieldValue> v = valueToStore(f, now, errors, &refused);
        if (refused)
            return false;
        if (v)
            values.append({f.column, *v});
    }
    for (const auto& [column, value] : values)
        rows.setValue(column, value);
    return true;
}

void ReferenceForm::markStored()
{
    for (ReferenceField& f : m_fields) {
        // A field stays marked Null only while it still shows ND; a stored text ends it.
        f.shownNull = f.shownNull && f.text.trimmed() == kNull;
        f.shownText = f.text;
        f.shownChecked = f.checked;
        f.forced = false;
    }
}

void ReferenceForm::markAllChanged()
{
    for (ReferenceField& f : m_fields)
        f.forced = true;
}

QString ReferenceForm::referenceText() const
{
    QStringList parts;
    for (const ReferenceField& f : m_fields) {
        const QString t = f.text.trimmed();
        // A text field showing ND because it was Null is left out, so "ND" never enters the
        // reference text.
        if (f.isText() && !t.isEmpty() && !(t == kNull && f.shownText == kNull))
            parts << t;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace velarin
