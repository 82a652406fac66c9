/*
 * Turns a saved query definition and the person's answers into Jet SQL and the values to bind.
 * questions() lists the declared parameters that SessionParameters::valueOf cannot answer.
 * prepare() takes each declared parameter's value, from the session first and from the answers
 * otherwise. It converts that value by its declared type into the bound values, in declaration
 * order. It also rewrites [name] occurrences found inside string and date literals, and keeps the
 * PARAMETERS clause in front. A value that does not fit its type, or a parameter left without a
 * value, raises a DbError with a French message.
 */
#include "core/sql/QueryParameters.h"

#include "core/shell/DateFormats.h"
#include "core/shell/DayDate.h"
#include "core/storage/DbError.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/jet/JetToken.h"

#include <cmath>

namespace velarin {

namespace {

enum class ValueType { Text, Date, Integer, Number, YesNo };

// Only the leading letters of the declaration are read, lower-cased. "Decimal(10,2)" gives
// "decimal", which is Number; "Text(50)" gives "text", which is not in the table, so it stays Text
// like any unknown or empty declaration.
ValueType valueType(const QString& declared)
{
    QString word;
    for (QChar c : declared.trimmed().toLower()) {
        if (!c.isLetter())
            break;
        word += c;
    }
    static const QHash<QString, ValueType> types{
        {QStringLiteral("datetime"), ValueType::Date},  {QStringLiteral("date"), ValueType::Date},
        {QStringLiteral("time"), ValueType::Date},      {QStringLiteral("long"), ValueType::Integer},
        {QStringLiteral("integer"), ValueType::Integer}, {QStringLiteral("int"), ValueType::Integer},
        {QStringLiteral("short"), ValueType::Integer},  {QStringLiteral("smallint"), ValueType::Integer},
        {QStringLiteral("byte"), ValueType::Integer},   {QStringLiteral("counter"), ValueType::Integer},
        {QStringLiteral("double"), ValueType::Number},  {QStringLiteral("single"), ValueType::Number},
        {QStringLiteral("currency"), ValueType::Number}, {QStringLiteral("float"), ValueType::Number},
        {QStringLiteral("real"), ValueType::Number},    {QStringLiteral("ieeedouble"), ValueType::Number},
        {QStringLiteral("ieeesingle"), ValueType::Number}, {QStringLiteral("numeric"), ValueType::Number},
        {QStringLiteral("decimal"), ValueType::Number}, {QStringLiteral("money"), ValueType::Number},
        {QStringLiteral("bit"), ValueType::YesNo},      {QStringLiteral("yesno"), ValueType::YesNo},
        {QStringLiteral("boolean"), ValueType::YesNo},  {QStringLiteral("logical"), ValueType::YesNo},
    };
    return types.value(word, ValueType::Text);
}

DbError mismatch(const QString& value, const QString& what, const QString& name)
{
    return DbError(DbErr::kTypeMismatch, QStringLiteral("La valeur « %1 » du paramètre « %2 » n'est pas %3.")
                                             .arg(value, name, what));
}

// All white space is removed and commas become points, so "1 234,5" reads 1234.5, while "1,234.5"
// becomes "1.234.5" and fails. Infinite and NaN results are refused.
std::optional<double> readNumber(const QString& value)
{
    QString digits;
    for (QChar c : value)
        if (!c.isSpace())
            digits += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    bool ok = false;
    const double d = digits.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Compared after trimming and lower-casing, so " Oui " matches. Yes is stored as -1.
FieldValue readYesNo(const QString& value, const QString& name)
{
    const QString v = value.trimmed().toLower();
    for (const char* yes : {"oui", "vrai", "true", "-1", "1"})
        if (v == QLatin1String(yes))
            return FieldValue(-1);
    for (const char* no : {"non", "faux", "false", "0"})
        if (v == QLatin1String(no))
            return FieldValue(0);
    throw mismatch(value, QStringLiteral("oui ou non"), name);
}

// Replaces each [name] of a text that names a parameter with what make gives for its value.
template <typename Make>
QString replaceNames(const QString& text, const QHash<QString, QString>& values, Make make)
{
    // Each '[' is paired with the next ']'. The name between them is trimmed and case-folded
    // before lookup. Unknown names keep their brackets. An unclosed '[' stops the scan, and the
    // rest is copied unchanged. Example: "Client [ Nom ]" with {"nom": "Dupont"} gives "Client
    // Dupont".
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        const QString name = text.mid(open + 1, close - open - 1).trimmed().toCaseFolded();
        result += text.mid(i, open - i);
        const auto it = values.constFind(name);
        result += it == values.cend() ? text.mid(open, close - open + 1) : make(*it, name);
        i = close + 1;
    }
    return result + text.mid(i);
}

QString quoted(const QString& content, QChar quote)
{
    // Every quote character in the content is doubled, so O'Neil with ' gives 'O''Neil'.
    QString doubled = content;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

// The values substituted inside literals: quotes doubled by quoted(), dates checked.
QString substituteInLiterals(const QString& statement, const QHash<QString, QString>& values)
{
    // Only String and Date tokens are rebuilt; every other token, a standalone [name] included, is
    // copied from the source, so it is left for the engine to bind. A string keeps its own opening
    // quote character, whether ' or ".
    QString out;
    qsizetype pos = 0;
    for (const JetToken& t : JetToken::tokenize(statement)) {
        const QString source = statement.mid(pos, t.sourceLength);
        pos += t.sourceLength;
        if (t.kind == JetToken::String) {
            out += quoted(replaceNames(t.text, values, [](const QString& v, const QString&) { return v; }),
                          source.front());
        } else if (t.kind == JetToken::Date) {
            // Each value named inside #...# must parse as a date and is written year first; any
            // other value throws kTypeMismatch.
            out += QLatin1Char('#') + replaceNames(t.text, values, [](const QString& v, const QString& name) {
                       const auto d = tryParseDate(v);
                       if (!d)
                           throw mismatch(v, QStringLiteral("une date"), name);
                       return unambiguousDate(*d);
                   }) + QLatin1Char('#');
        } else {
            out += source;
        }
    }
    return out;
}

// Removes one leading '[' and one trailing ']', then trims: "[ Nom ]" gives "Nom".
QString label(const QString& name)
{
    QString l = name.trimmed();
    if (l.startsWith(QLatin1Char('[')))
        l = l.mid(1);
    if (l.endsWith(QLatin1Char(']')))
        l.chop(1);
    return l.trimmed();
}

} // namespace

bool SessionParameters::valueOf(const QString& name, QString* value) const
{
    // Names must match exactly, case and accents included. "jour" drops the time of day by
    // flooring the day count.
    if (name == QLatin1String("jour")) {
        *value = unambiguousDate(std::floor(today));
    } else if (name == QStringLiteral("début session")) {
        *value = unambiguousDate(sessionStart);
    } else if (name == QStringLiteral("fin dernière session")) {
        // An empty or unreadable profile text falls back to the session start.
        const auto last = tryParseDate(lastSessionEnd);
        *value = unambiguousDate(last ? *last : sessionStart);
    } else if (name == QLatin1String("utilisateur")) {
        *value = user;
    } else if (name == QStringLiteral("propriétaire")) {
        *value = owner;
    } else {
        return false;
    }
    return true;
}

QString unambiguousDate(DayCount date)
{
    const QDateTime dt = fromDayCount(date);
    // Midnight gives "yyyy-MM-dd" alone; any other time adds " hh:mm:ss".
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                    : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

FieldValue convertParameter(const QString& value, const QString& declaredType, const QString& name)
{
    const ValueType type = valueType(declaredType);
    // Text returns before the blank test, so an empty text stays an empty text and never becomes
    // Null.
    if (type == ValueType::Text)
        return FieldValue(value);
    if (value.trimmed().isEmpty())
        return FieldValue::null();
    switch (type) {
    case ValueType::Date: {
        const auto d = tryParseDate(value);
        if (!d)
            throw mismatch(value, QStringLiteral("une date"), name);
        return FieldValue(*d);
    }
    case ValueType::Integer: {
        const auto d = readNumber(value);
        // The value must be whole and at most 9.0e15 in size, which keeps it within the range
        // where a double holds integers exactly before the cast. Example: "12,0" gives 12, while
        // "12,5" throws.
        if (!d || *d != std::floor(*d) || std::fabs(*d) > 9.0e15)
            throw mismatch(value, QStringLiteral("un nombre entier"), name);
        return FieldValue(static_cast<qint64>(*d));
    }
    case ValueType::Number: {
        const auto d = readNumber(value);
        if (!d)
            throw mismatch(value, QStringLiteral("un nombre"), name);
        return FieldValue(*d);
    }
    default:
        // Only YesNo can reach this branch, since Text returned above.
        return readYesNo(value, name);
    }
}

QList<ParameterQuestion> QueryPreparation::questions() const
{
    QList<ParameterQuestion> list;
    QString ignored;
    // Proposals are left empty here; the caller fills them.
    for (const QueryParameter& p : m_def.parameters)
        if (!m_session.valueOf(p.name, &ignored))
            list << ParameterQuestion{p.name, label(p.name), p.type, {}};
    return list;
}

QString QueryPreparation::valueFor(const QString& name, const QHash<QString, QString>& answers) const
{
    QString value;
    // A session value wins over an answer with the same name. Answers are looked up by the
    // declared name exactly and are trimmed.
    if (m_session.valueOf(name, &value))
        return value;
    const auto it = answers.constFind(name);
    if (it == answers.cend())
        throw DbError(DbErr::kTooFewParameters,
                      QStringLiteral("Le paramètre « %1 » n'a pas de valeur.").arg(label(name)));
    return it->trimmed();
}

PreparedQuery QueryPreparation::prepare(const QHash<QString, QString>& answers) const
{
    QString clause;
    QString statement;
    // A DbError from splitParameters leaves prepare at once.
    JetSqlTranslator::splitParameters(m_def.sql, &clause, &statement);
    PreparedQuery prepared;
    QHash<QString, QString> byName;
    for (const QueryParameter& p : m_def.parameters) {
        const QString value = valueFor(p.name, answers);
        // Keyed by the case-folded label, so [Nom], [nom] and [ NOM ] in literals all find this
        // value. The bound value is still converted, even when the parameter appears only inside
        // literals.
        byName.insert(label(p.name).toCaseFolded(), value);
        prepared.values << convertParameter(value, p.type, label(p.name));
    }
    prepared.sql = clause + substituteInLiterals(statement, byName);
    return prepared;
}

} // namespace velarin
