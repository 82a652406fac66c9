#pragma once
// The preparation of a saved query's text before it runs.  Its declared
// parameters take their values from the session ("jour", "début session",
// "fin dernière session", "utilisateur", "propriétaire") or from the person.
// A value never becomes SQL: a [name] standing alone is bound through the
// engine, converted by its declared type; a [name] written inside '...' or
// "..." takes the value with its quotes doubled; inside #...# only a date is
// accepted, written year first so that no reader swaps day and month.
#include "core/shell/Clock.h"
#include "core/storage/FieldValue.h"
#include "core/storage/SchemaTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace velarin {

struct ParameterQuestion {
    QString name;  // as declared
    QString label; // the name without brackets, trimmed
    QString type;  // as declared
    QStringList proposals; // the values offered for it, sorted
};

struct SessionParameters {
    DayCount today = 0;
    DayCount sessionStart = 0;
    QString lastSessionEnd; // profile "Dernière session" ("dd mmm yy hh:mm"), may be empty
    QString user = QStringLiteral("Indéterminé");
    QString owner;

    // The value of a session parameter (name compared exactly); false for other names.
    bool valueOf(const QString& name, QString* value) const;
};

struct PreparedQuery {
    QString sql;               // Jet SQL, its PARAMETERS clause kept for the binding
    QList<FieldValue> values;  // in the order of the declaration
};

class QueryPreparation {
public:
    QueryPreparation(QueryDef definition, SessionParameters session)
        : m_def(std::move(definition)), m_session(std::move(session)) {}

    // The declared parameters that the person gives, every one of them, in order.
    QList<ParameterQuestion> questions() const;
    // The text and values to run, with the person's answers by parameter name.
    // Throws DbError (kTypeMismatch) with a French message on a value that does
    // not fit its type, and on a parameter without a value.
    PreparedQuery prepare(const QHash<QString, QString>& answers) const;

private:
    QString valueFor(const QString& name, const QHash<QString, QString>& answers) const;

    QueryDef m_def;
    SessionParameters m_session;
};

// A typed value converted to what its declared type stores: texts stay
// texts, numbers and dates (day counts) become numbers, yes/no -1 or 0; an
// empty value of another type than text is Null.  Throws DbError (kTypeMismatch).
FieldValue convertParameter(const QString& value, const QString& declaredType, const QString& name);
// A date written so that #...# and CVDate both read it: "yyyy-mm-dd", with
// " hh:mm:ss" when the time of day is not midnight.
QString unambiguousDate(DayCount date);

} // namespace velarin
