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

    bool is(const char* word) const; // this word, whatever its case
    bool isSymbol(const char* symbol) const;
    bool isName() const; // a word or a [bracketed name]

    // The index of the next token from i that is not white space; size when none.
    static qsizetype nextSolid(const QList<JetToken>& tokens, qsizetype i);
    // The index of the token before i that is not white space; -1 when none.
    static qsizetype previousSolid(const QList<JetToken>& tokens, qsizetype i);
    // Whether the token at i is in the SET list of an UPDATE.
    static bool inAssignment(const QList<JetToken>& tokens, qsizetype i);
    // Whether the token at i is in the VALUES list of an INSERT.
    static bool inValues(const QList<JetToken>& tokens, qsizetype i);
};

} // namespace velarin
