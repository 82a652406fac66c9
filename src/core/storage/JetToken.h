#pragma once
// One token of a Jet SQL text.
#include <QList>
#include <QString>

namespace velarin {

struct JetToken {
    enum Kind { Space, Word, Bracket, String, Number, Date, Symbol };
    Kind kind;
    QString text;               // strings, [names] and #dates# without their delimiters
    qsizetype sourceLength = 0; // characters taken from the source text

    // Throws DbError (3075) on an unterminated string, name or date.
    static QList<JetToken> tokenize(const QString& sql);
};

} // namespace velarin
