/*
 * Turns the query builder's choices into SQL for the engine. A name that is not a plain identifier
 * is bracketed, a field entry has the form table.field, and criterionLine writes one condition,
 * quoting or converting its value by the field's type. The database supplies the tables, the
 * fields and their types, and typeOf reads the table definition for each entry. run checks the
 * choice, asks before an unjoined query over several tables, builds the statement and hands it to
 * the host; engine errors reach the person through ErrorReporter.
 */
#include "core/sql/QueryBuilder.h"

#include "core/shell/DateFormats.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"

#include <QLocale>
#include <optional>

namespace velarin {

const QStringList QueryBuilder::kOperators = {
    QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral(">"),    QStringLiteral(">="),
    QStringLiteral("<"),  QStringLiteral("<="), QStringLiteral("Like"),
};

namespace {

bool isPlainIdentifier(const QString& name)
{
    // A plain identifier starts with a letter or underscore and holds only letters, digits and
    // underscores. "Date de création" is not one, so it gets brackets.
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == QLatin1Char('_')))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

QString unbracketed(QString part)
{
    // Only the leading bracket is checked, and the last character is dropped along with it.
    if (part.startsWith(QLatin1Char('[')))
        part = part.mid(1, part.size() - 2);
    return part;
}

bool isHiddenTable(const QString& name)
{
    // "msys" is matched in any case; the other prefixes only in capitals.
    if (name.left(4).toLower() == QLatin1String("msys"))
        return true;
    for (const char* prefix : {"SYS", "FTL", "SEL", "ACT", "IMP", "EXP"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QString quoted(QString value, QChar quote)
{
    // Each quote inside the value is doubled: O'Neil quoted with ' becomes 'O''Neil'.
    value.replace(quote, QString(2, quote));
    return quote + value + quote;
}

// A number as the engine reads it, from a number typed with a point or a comma.
std::optional<QString> sqlNumber(const QString& typed)
{
    bool ok = false;
    QLocale::c().toDouble(typed.trimmed(), &ok);
    // Text that the C locale reads is kept as typed. French text such as "3,5" is rewritten as
    // 3.5, with up to 15 significant digits.
    if (ok)
        return typed.trimmed();
    const double d = QLocale(QLocale::French).toDouble(typed.trimmed(), &ok);
    if (ok)
        return QString::number(d, 'g', 15);
    return std::nullopt;
}

} // namespace

QString QueryBuilder::quoteName(const QString& name)
{
    // A name that already starts with a bracket is taken as quoted and left alone.
    if (name.startsWith(QLatin1Char('[')) || isPlainIdentifier(name))
        return name;
    return QStringLiteral("[") + name + QStringLiteral("]");
}

QString QueryBuilder::fieldEntry(const QString& table, const QString& field)
{
    return quoteName(table) + QLatin1Char('.') + quoteName(field);
}

QString QueryBuilder::joinCondition(const QString& table1, const QString& field1, const QString& table2,
                                    const QString& field2)
{
    return fieldEntry(table1, field1) + QLatin1Char('=') + fieldEntry(table2, field2);
}

void QueryBuilder::splitEntry(const QString& entry, QString* table, QString* field)
{
    // A bracketed table name may hold points of its own.
    qsizetype dot = entry.startsWith(QLatin1Char('[')) ? entry.indexOf(QStringLiteral("].")) + 1
                                                       : entry.indexOf(QLatin1Char('.'));
    // For "[a.b].c", the point after the bracket (index 5) gives table "a.b" and field "c".
    // Without "]." the search gives 0, and the first point is used instead.
    if (dot <= 0)
        dot = entry.indexOf(QLatin1Char('.'));
    *table = unbracketed(entry.left(dot));
    *field = unbracketed(entry.mid(dot + 1));
}

QStringList QueryBuilder::userTables()
{
    QStringList names;
    for (const TableEntry& t : m_db.tableList()) {
        const QString name = t.name.trimmed();
        // The checks use the trimmed name, but the list receives the name as stored; only entries
        // of type Table pass.
        if (t.type == TableEntry::Table && !name.isEmpty() && !isHiddenTable(name))
            names << t.name;
    }
    return names;
}

QList<FieldDef> QueryBuilder::fieldsOf(const QString& table) { return m_db.tableDef(table).fields; }

QStringList QueryBuilder::fieldEntries(const QStringList& tables)
{
    QStringList entries;
    for (const QString& table : tables) {
        for (const FieldDef& f : fieldsOf(table))
            entries << fieldEntry(table, f.name);
    }
    return entries;
}

FieldType QueryBuilder::typeOf(const QString& entry)
{
    QString table, field;
    splitEntry(entry, &table, &field);
    const TableDef def = m_db.tableDef(table);
    const int i = def.fieldIndex(field);
    // An unknown field throws. possibleValues catches this, while criterionLine lets it through to
    // its caller.
    if (i < 0)
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Champ inconnu: ") + field);
    return def.fields[i].type;
}

QStringList QueryBuilder::possibleValues(const QString& entry)
{
    QStringList values;
    try {
        // A memo field holds whole texts: listing them would read the whole table.
        if (typeOf(entry) == FieldType::Memo)
            return values;
        QString table, field;
        splitEntry(entry, &table, &field);
        // The entry is used as written in the SELECT list, while its table part is requoted for
        // FROM.
        auto reader = m_db.openReader(QStringLiteral("SELECT DISTINCT ") + entry + QStringLiteral(" FROM ")
                                      + quoteName(table));
        // At most kMaxListedValues values are kept, and blank values are skipped without counting
        // toward that limit.
        while (values.size() < kMaxListedValues && reader->next()) {
            const QString v = reader->value(0).toString();
            if (!v.trimmed().isEmpty())
                values << v;
        }
    } catch (const DbError&) {
        values.clear(); // the value box stays empty
    }
    return values;
}

QString QueryBuilder::criterionLine(const QString& criteria, const QString& entry, const QString& op,
                                    const QString& value, bool orLine)
{
    if (entry.isEmpty())
        return {};
    QString valuePart;
    const FieldType type = typeOf(entry);
    // "Like" always takes a quoted text pattern, whatever the field type.
    if (type == FieldType::Text || type == FieldType::Memo || op == QLatin1String("Like")) {
        valuePart = QLatin1Char(' ') + quoted(value, QLatin1Char('\''));
    } else if (type == FieldType::Date) {
        if (!tryParseDate(value)) {
            m_errors.reportError(QStringLiteral("La valeur « %1 » n'est pas une date.").arg(value));
            return {};
        }
        // The date is only checked here; the text as typed, trimmed, goes to CVDate in double
        // quotes for the engine to read.
        valuePart = QStringLiteral(" CVDate(") + quoted(value.trimmed(), QLatin1Char('"')) + QLatin1Char(')');
    } else {
        const auto n = sqlNumber(value);
        if (!n) {
            m_errors.reportError(QStringLiteral("La valeur « %1 » n'est pas un nombre.").arg(value));
            return {};
        }
        valuePart = QLatin1Char(' ') + *n;
    }
    QString line;
    if (!criteria.isEmpty())
        line = QStringLiteral("\r\n") + (orLine ? QStringLiteral(" Or ") : QStringLiteral("And "));
    return line + entry + QLatin1Char(' ') + op + valuePart;
}

void QueryBuilder::reportError(const QString& text) { m_errors.reportError(text); }

bool QueryBuilder::run(const BuilderChoice& choice, bool showSheet, QueryBuilderHost& host)
{
    if (choice.tables.isEmpty()) {
        m_errors.reportError(QStringLiteral("Aucune requête n'a été entrée"));
        return false;
    }
    // toUInt gives 0 both for "0" and for any text that is not a whole number, so both are
    // refused.
    if (!choice.top.trimmed().isEmpty() && choice.top.trimmed().toUInt() == 0) {
        m_errors.reportError(QStringLiteral("Le nombre de valeurs supérieures doit être un nombre entier positif."));
        return false;
    }
    if (choice.tables.size() > 1 && choice.joins.isEmpty()) {
        const QString question =
            QStringLiteral("Les tables choisies ne sont pas jointes: la requête donnera toutes les combinaisons "
                           "de leurs lignes, qui peuvent être très nombreuses.")
            + QStringLiteral("\r\n") + QStringLiteral("Voulez-vous continuer?");
        // Several tables without a join need a Yes to go on; any other answer cancels.
        if (m_errors.showMessage(question, int{Msg::YesNo} | Msg::Question) != Msg::AnswerYes)
            return false;
    }
    QString sql;
    try {
        // An engine error raised while building the statement is shown as it stands, without a
        // prefix.
        sql = statement(choice);
    } catch (const DbError& e) {
        m_errors.reportError(e.description());
        return false;
    }
    // The statement is run only through the host, which is told whether to show the sheet.
    host.runStatement(sql, showSheet);
    return true;
}

} // namespace velarin
