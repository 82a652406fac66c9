/*
 * Prints rows as tab-separated lines on out(): a header of field names, then one line per row,
 * each value escaped by cell(). The Snapshot overload walks with eof()/moveNext() from its current
 * row, and the RowReader overload calls next() before each row. Both print the header even when no
 * row follows.
 */
#include "cli/CliCells.h"

#include "cli/CliCommands.h"
#include "core/storage/RowReader.h"
#include "core/storage/Snapshot.h"

namespace velarin::cli {

namespace {

template <typename Rows>
QString header(const Rows& rows, QString (*name)(const Rows&, int))
{
    QStringList names;
    for (int i = 0; i < rows.fieldCount(); ++i)
        names << name(rows, i);
    return names.join(QLatin1Char('\t'));
}

template <typename Rows>
QString line(const Rows& rows)
{
    QStringList values;
    for (int i = 0; i < rows.fieldCount(); ++i)
        values << cell(rows.value(i));
    return values.join(QLatin1Char('\t'));
}

} // namespace

QString cell(const FieldValue& v)
{
    QString s = v.toString();
    // Backslashes are doubled first, or the ones added for \t, \n and \r would be doubled too.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return s;
}

void printRows(Snapshot& rows)
{
    out() << header<Snapshot>(rows, [](const Snapshot& r, int i) { return r.fieldDef(i).name; }) << '\n';
    for (; !rows.eof(); rows.moveNext())
        out() << line(rows) << '\n';
}

void printRows(RowReader& rows)
{
    out() << header<RowReader>(rows, [](const RowReader& r, int i) { return r.fieldName(i); }) << '\n';
    while (rows.next())
        out() << line(rows) << '\n';
}

} // namespace velarin::cli
