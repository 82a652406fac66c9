// libFuzzer target: any bytes as a row of an exchange base's idea table, one
// field a line ("Name<TAB>value"; a value that begins with "#" is a number,
// "~" alone is Null, anything else a text).  The check of incoming rows must
// never crash, and a row it accepts must be one the import can write whole
// and the program can show: a permanent identifier, dates of the calendar,
// texts within their fields, keys within the analysis limits.  The label of a
// link made from its title never ends inside an identifier.
#include "core/exchange/ExchangeOutcome.h"
#include "core/exchange/IncomingRow.h"
#include "core/ideas/IdGenerator.h"
#include "core/links/LinkLabel.h"
#include "core/shell/DateFormats.h"
#include "core/storage/base/BaseSchema.h"

#include <cstdint>
#include <cstdlib>

using namespace velarin;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

FieldValue parsedValue(const QString& text)
{
    if (text == QLatin1String("~"))
        return {};
    if (text.startsWith(QLatin1Char('#')))
        return text.mid(1).toDouble();
    return text;
}

IncomingRow::Values parsedRow(const QByteArray& bytes)
{
    IncomingRow::Values row;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            row.append({line.left(tab), parsedValue(line.mid(tab + 1))});
    }
    return row;
}

QList<FieldDef> ideaFields()
{
    for (const TableDef& table : BaseSchema::standardTables())
        if (table.name == QStringLiteral("Idée"))
            return table.fields;
    std::abort();
}

void checkAccepted(const IncomingRow::Values& row, const QList<FieldDef>& fields)
{
    for (const auto& [name, value] : row) {
        if (name.compare(QLatin1String("Cluq"), Qt::CaseInsensitive) == 0)
            check(IdGenerator::isLookupId(value.toString().trimmed()));
        if (name.compare(QLatin1String("Analyse"), Qt::CaseInsensitive) == 0) {
            const QStringList keys = value.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            check(keys.size() <= IncomingRow::kMaxKeyList / 2 + 1);
            for (const QString& key : keys)
                check(key.trimmed().size() <= IncomingRow::kMaxKey);
        }
        for (const FieldDef& f : fields) {
            if (f.name.compare(name, Qt::CaseInsensitive) != 0 || value.isNull())
                continue;
            if (f.type == FieldType::Date) {
                check(!formatDisplayDate(value.toDouble()).isEmpty());
                check(!(earlierVersion(value.toDouble(), 45000.25) && earlierVersion(45000.25, value.toDouble())));
            }
            if (f.type == FieldType::Text && f.size > 0)
                check(value.toString().size() <= f.size);
        }
    }
}

void checkLabel(const QString& title)
{
    const QString label = LinkLabel::cut(title, 24);
    check(label.size() <= 24 && title.trimmed().startsWith(label));
    const QString rest = title.trimmed().mid(label.size());
    if (label.isEmpty() || rest.isEmpty() || !label.back().isLetterOrNumber() || !rest.front().isLetterOrNumber())
        return;
    qsizetype start = label.size();
    while (start > 0 && label[start - 1].isLetterOrNumber())
        --start;
    qsizetype end = 0;
    while (end < rest.size() && rest[end].isLetterOrNumber())
        ++end;
    check(!IdGenerator::isLookupId(label.mid(start) + rest.left(end)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IncomingRow::Values row = parsedRow(bytes);
    static const QList<FieldDef> fields = ideaFields();
    if (IncomingRow::ideaFault(row, fields).isEmpty())
        checkAccepted(row, fields);
    for (const auto& [name, value] : row)
        if (value.isText())
            checkLabel(value.toString());
    return 0;
}
