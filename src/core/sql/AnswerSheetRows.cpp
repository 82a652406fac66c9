// What the answer sheet does with the rows of its page: find, transfer, open.
#include "core/sql/AnswerSheet.h"

#include "core/shell/DateFormats.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/jet/JetLike.h"

#include <QLocale>
#include <QSet>
#include <optional>

namespace velarin {

// satisfies recognises each of these except "Like", which meets tests first through JetLike.
const QStringList AnswerSheet::kFindOperators = {
    QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral(">="), QStringLiteral("<="),
    QStringLiteral(">"),  QStringLiteral("<"),  QStringLiteral("Like"),
};

namespace {

// Yes/no, integers and reals: every type but dates and texts.
bool isNumberType(FieldType type)
{
    return type != FieldType::Date && type != FieldType::Text && type != FieldType::Memo;
}

std::optional<double> number(const QString& text)
{
    bool ok = false;
    // The C locale is tried first, so "3.5" reads as 3.5; the French locale then accepts "3,5".
    double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        d = QLocale(QLocale::French).toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The value typed in the find dialog, read as the column's values are.
std::optional<double> typedNumber(const QString& text, FieldType type)
{
    if (type == FieldType::Date) {
        // A date column accepts a typed date. Text that is not a date can still be a raw number,
        // compared with the stored value.
        if (auto date = tryParseDate(text))
            return date;
    }
    return number(text);
}

bool satisfies(int comparison, const QString& op)
{
    if (op == QLatin1String("="))
        return comparison == 0;
    if (op == QLatin1String("<>"))
        return comparison != 0;
    if (op == QLatin1String(">="))
        return comparison >= 0;
    if (op == QLatin1String("<="))
        return comparison <= 0;
    if (op == QLatin1String(">"))
        return comparison > 0;
    // Any other operator, "Like" included, satisfies nothing; meets handles "Like" before it calls
    // this.
    return op == QLatin1String("<") && comparison < 0;
}

template <typename T> int compare(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

bool meets(const FieldValue& value, FieldType type, const FindCriteria& c)
{
    const QString cell = AnswerSheet::cellText(value, type);
    // Like matches the cell as displayed, so a date matches its formatted text and a long value
    // matches only its first kCellLength characters.
    if (c.op == QLatin1String("Like"))
        return JetLike::matches(cell, c.value);
    const bool numeric = !value.isNull() && (value.isInteger() || value.isReal());
    // Values are compared as numbers only when both the stored value and the typed text are
    // numeric. In an integer column 10 > 9, whereas as text "10" < "9".
    if (numeric && (isNumberType(type) || type == FieldType::Date || type == FieldType::Memo)) {
        if (const auto typed = typedNumber(c.value, type))
            return satisfies(compare(value.toDouble(), *typed), c.op);
    }
    if (c.matchCase)
        return satisfies(compare(cell, c.value), c.op);
    // Without matchCase, both sides are put in capitals before the text comparison.
    return satisfies(compare(cell.toUpper(), c.value.toUpper()), c.op);
}

} // namespace

int AnswerSheet::find(const FindCriteria& criteria) const
{
    // A column outside the sheet gives -1 without a message.
    if (criteria.column < 0 || criteria.column >= columnCount())
        return -1;
    const FieldType type = field(criteria.column).type;
    // Only the page shown is searched, starting from its top.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (meets(m_rows[i].values[size_t(criteria.column)], type, criteria))
            return int(i);
    }
    m_errors.reportError(QStringLiteral("Enregistrement non trouvé"));
    return -1;
}

int AnswerSheet::transfer(int first, int last, QStringList& selection) const
{
    if (m_rows.empty() || first < 0 || last < first)
        return 0;
    const QStringList names = headers();
    const auto isIdColumn = [](const QString& name) {
        return name == QLatin1String("CLUQS") || name == QLatin1String("CLUQ");
    };
    // Whichever of CLUQS and CLUQ comes first in column order is used. A CLUQS cell holds several
    // identifiers separated by spaces.
    const auto found = std::find_if(names.begin(), names.end(), isIdColumn);
    if (found == names.end()) {
        m_errors.reportError(QStringLiteral("La table ne contient pas de champ 'Cluq' ou 'Cluqs'. Annulez et "
                                            "recommencez la requête SQL en y incluant les champs voulus."));
        return 0;
    }
    const auto column = size_t(found - names.begin());
    const bool several = *found == QLatin1String("CLUQS");
    // The selection is cleared only once an identifier column is known, so a sheet without one
    // leaves it untouched.
    selection.clear();
    QSet<QString> held;
    // last is clamped to the page, so a range beyond the rows shown stops at the last of them.
    last = std::min(last, int(m_rows.size()) - 1);
    for (int r = first; r <= last; ++r) {
        // The whole value: a cell of the grid shows only its beginning.
        const QString text = m_rows[size_t(r)].values[column].toString().trimmed();
        const QStringList ids = several ? text.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{text};
        for (const QString& id : ids) {
            // Duplicates are dropped only for CLUQS cells; a CLUQ value repeated on two rows is
            // transferred twice.
            if (id.isEmpty() || (several && held.contains(id)))
                continue;
            // At kMaxTransferred identifiers the transfer stops with a message and keeps what it
            // has gathered so far.
            if (selection.size() >= kMaxTransferred) {
                m_errors.reportError(QStringLiteral("Il y a trop d'idées.Toutes ne peuvent être présentées."));
                return int(selection.size());
            }
            held.insert(id);
            selection << id;
        }
    }
    return int(selection.size());
}

QString AnswerSheet::ideaOfRow(int row) const
{
    const int column = columnNamed(QStringLiteral("CLUQ"));
    // A missing column is reported before the row is checked; a bad row then gives empty text with
    // no message.
    if (column < 0) {
        m_errors.reportError(QStringLiteral("La table ne contient pas de champ 'Cluq'. Annulez et recommencez la "
                                            "requête SQL en y incluant ce champ."));
        return {};
    }
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    return m_rows[size_t(row)].values[size_t(column)].toString().trimmed();
}

} // namespace velarin
