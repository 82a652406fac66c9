#include "core/search/CriterionQuery.h"

#include "core/shell/UpperCase.h"

namespace velarin {

namespace {

QString doubledDoubleQuotes(const QString& key)
{
    QString text = key;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The function that reads a key as a value of the field's type; empty for texts.
QString typeFunction(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Single:
    case FieldType::Double: return QStringLiteral("Val");
    case FieldType::Date: return QStringLiteral("CVDate");
    default: return {};
    }
}

// Letters and digits whose case the base's text order and Like agree on (Like
// also takes the Kelvin sign for K and the long s for S).
bool isPlainWordChar(QChar ch)
{
    const QChar lower = ch.toLower();
    return ch.unicode() < 128 && ch.isLetterOrNumber() && lower != QLatin1Char('k') && lower != QLatin1Char('s');
}

// The range of keys that a pattern's fixed beginning allows, so that the
// index of the key table does the bulk of the work; only for a beginning made
// of ASCII letters and digits, whose case the base's text order ignores.
std::optional<std::pair<QString, QString>> prefixRange(const QString& pattern)
{
    QString prefix;
    for (QChar ch : pattern) {
        if (!isPlainWordChar(ch))
            break;
        prefix += ch.toLower();
    }
    if (prefix.isEmpty())
        return std::nullopt;
    QString next = prefix;
    next.back() = QChar(next.back().unicode() + 1);
    return std::make_pair(prefix, next);
}

QString qualified(const QString& table, const QString& field)
{
    return CriterionQuery::sqlName(table) + QLatin1Char('.') + CriterionQuery::sqlName(field);
}

// Texts compare without regard to case, accented letters included: both sides
// in capitals through the base's UCase.
bool isText(FieldType type) { return type == FieldType::Text || type == FieldType::Memo; }

QString inCapitals(const QString& sql) { return QStringLiteral("UCase(") + sql + QLatin1Char(')'); }

// A date as text, the way a date reads when taken as a text: "13/03/1996", followed
// by " 06:00:00" when it has a time of day; Null stays Null (DateText, on both engines).
QString dateAsText(const QString& fieldSql) { return QStringLiteral("DateText(") + fieldSql + QLatin1Char(')'); }

// "field Like x" (a date compared as text), "int(field) = x" for a date,
// "UCase(field) = UCase(x)" for a text, "field = x" otherwise, with x the given operand.
QString comparison(const QString& fieldSql, FieldType type, bool pattern, const QString& operand)
{
    if (pattern)
        return (type == FieldType::Date ? dateAsText(fieldSql) : fieldSql) + QStringLiteral(" Like ") + operand;
    if (type == FieldType::Date)
        return QStringLiteral("int(") + fieldSql + QStringLiteral(") = ") + operand;
    if (isText(type))
        return inCapitals(fieldSql) + QStringLiteral(" = ") + inCapitals(operand);
    return fieldSql + QStringLiteral(" = ") + operand;
}

// The key table holds its keys in capitals (so that its index serves): the
// key compared is put in capitals the same way, a pattern is left to Like.
QString keyTableComparison(const QString& clefSql, const QString& key, const QString& operand)
{
    const bool pattern = CriterionQuery::isPattern(key);
    return clefSql + (pattern ? QStringLiteral(" Like ") : QStringLiteral(" = ")) + operand;
}

QString keyAsStored(const QString& key) { return CriterionQuery::isPattern(key) ? key : upperCase(key); }

QString boundOperand(FieldType type, bool pattern)
{
    const QString function = pattern ? QString() : typeFunction(type);
    return function.isEmpty() ? QStringLiteral("?") : function + QStringLiteral("(?)");
}

BoundQuery keyRowQuery(const QString& key, const SearchTables& t)
{
    const QString clef = qualified(t.keys, QStringLiteral("Clef"));
    const bool pattern = CriterionQuery::isPattern(key);
    BoundQuery q;
    q.sql = QStringLiteral("SELECT %1 FROM %2 INNER JOIN %3 ON %1 = %4 WHERE ")
                .arg(qualified(t.keys, QStringLiteral("Cluq")), CriterionQuery::sqlName(t.keys),
                     CriterionQuery::sqlName(t.ideas), qualified(t.ideas, QStringLiteral("Cluq")));
    if (const auto range = pattern ? prefixRange(key) : std::nullopt) {
        // In the order of the key table's index, which the parentheses keep:
        // the range only narrows what Like then chooses.
        const QString indexed = QLatin1Char('(') + clef + QLatin1Char(')');
        q.sql += indexed + QStringLiteral(" >= ? AND ") + indexed + QStringLiteral(" < ? AND ");
        q.params << range->first << range->second;
    }
    q.sql += keyTableComparison(clef, key, QStringLiteral("?"));
    // Identifiers, grouped in the order of their index (the parentheses keep it).
    q.sql += QStringLiteral(" GROUP BY (%1), %2")
                 .arg(qualified(t.keys, QStringLiteral("Cluq")), qualified(t.ideas, QStringLiteral("DteMaj")));
    q.params << keyAsStored(key);
    return q;
}

} // namespace

bool CriterionQuery::isPattern(const QString& key)
{
    for (QChar ch : key) {
        if (ch == QLatin1Char('?') || ch == QLatin1Char('#') || ch == QLatin1Char('*') || ch == QLatin1Char('['))
            return true;
    }
    return false;
}

QString CriterionQuery::quoted(const QString& key)
{
    QString text = key;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool CriterionQuery::comparable(FieldType type)
{
    return type != FieldType::YesNo;
}

std::optional<QString> CriterionQuery::typedLiteral(const QString& key, FieldType type)
{
    if (!comparable(type))
        return std::nullopt;
    const QString function = typeFunction(type);
    if (function.isEmpty())
        return quoted(key);
    return function + QLatin1Char('(') + doubledDoubleQuotes(key) + QLatin1Char(')');
}

QString CriterionQuery::sqlName(const QString& name)
{
    for (QChar ch : name) {
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('_'))
            return QLatin1Char('[') + name + QLatin1Char(']');
    }
    return name;
}

std::optional<BoundQuery> CriterionQuery::rowQuery(const Criterion& c, const QString& key, const SearchTables& t)
{
    if (c.table == Criterion::Table::Keys)
        return keyRowQuery(key, t);
    if (!comparable(c.type))
        return std::nullopt;
    const bool pattern = isPattern(key);
    const QString distinct = pattern ? QStringLiteral("DISTINCT ") : QString();
    const QString cluq = qualified(t.ideas, QStringLiteral("Cluq"));
    QString from = sqlName(t.ideas);
    QString field = sqlName(c.field);
    if (c.table == Criterion::Table::References) {
        from += QStringLiteral(" INNER JOIN %1 ON %2 = %3")
                    .arg(sqlName(t.references), qualified(t.ideas, QStringLiteral("DocRef")),
                         qualified(t.references, QStringLiteral("DocRef")));
        field = qualified(t.references, c.field);
    }
    BoundQuery q = *fieldCondition(field, c.type, key);
    q.sql = QStringLiteral("SELECT ") + distinct + cluq + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ")
            + q.sql;
    return q;
}

std::optional<BoundQuery> CriterionQuery::fieldCondition(const QString& fieldSql, FieldType type, const QString& key)
{
    if (!comparable(type))
        return std::nullopt;
    const bool pattern = isPattern(key);
    return BoundQuery{comparison(fieldSql, type, pattern, boundOperand(type, pattern)), {key}};
}

QString CriterionQuery::qualifiedName(const QString& table, const QString& field) { return qualified(table, field); }

std::optional<QString> CriterionQuery::condition(const Criterion& c, const QString& key, const SearchTables& t)
{
    if (c.table == Criterion::Table::Keys) {
        return qualified(t.ideas, QStringLiteral("Cluq")) + QStringLiteral(" = ")
               + qualified(t.keys, QStringLiteral("Cluq")) + QStringLiteral(" AND ")
               + keyTableComparison(qualified(t.keys, QStringLiteral("Clef")), key, quoted(keyAsStored(key)));
    }
    const bool pattern = isPattern(key);
    const auto literal = pattern ? std::optional<QString>(quoted(key)) : typedLiteral(key, c.type);
    if (!literal || !comparable(c.type))
        return std::nullopt;
    const QString field = c.table == Criterion::Table::References ? qualified(t.references, c.field) : sqlName(c.field);
    return comparison(field, c.type, pattern, *literal);
}

} // namespace velarin
