/*
 * Splits a Jet SQL text into tokens by the first character of each: a run of white space, a quoted
 * text, a [name], a #date#, a number, a word or a symbol. Each token records how many source
 * characters it took, so positions in the original text can be found again by adding them up. The
 * remaining helpers answer questions about a token list: comparing a word regardless of case,
 * skipping spaces in either direction, and whether a position lies in a SET or VALUES list.
 */
#include "core/storage/jet/JetToken.h"

#include "core/storage/DbError.h"

namespace velarin {

namespace {

// $ is part of a word, so Mid$ is read as one word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

DbError unterminated(const QString& what)
{
    return DbError(DbErr::kSqlSyntax, QStringLiteral("Erreur de syntaxe dans l'instruction SQL : %1 non terminé.").arg(what));
}

// A quoted text from sql[i] (the opening quote); doubled quotes stand for one.
qsizetype readQuoted(const QString& sql, qsizetype i, QChar quote, QString* text)
{
    // Returns the index just past the closing quote. For example, 'l''été' yields the text l'été
    // and covers 8 characters.
    qsizetype k = i + 1;
    for (;;) {
        if (k >= sql.size())
            throw unterminated(QStringLiteral("texte"));
        if (sql[k] == quote) {
            if (k + 1 < sql.size() && sql[k + 1] == quote) {
                *text += quote;
                k += 2;
                continue;
            }
            return k + 1;
        }
        *text += sql[k++];
    }
}

qsizetype readUntil(const QString& sql, qsizetype i, QChar close, const QString& what, QString* text)
{
    // There is no doubling here: the first following closing character ends the token.
    const qsizetype end = sql.indexOf(close, i + 1);
    if (end < 0)
        throw unterminated(what);
    *text = sql.mid(i + 1, end - i - 1);
    return end + 1;
}

qsizetype readNumber(const QString& sql, qsizetype i)
{
    qsizetype k = i;
    // Any run of digits and dots is taken, so 1.2.3 becomes one Number token.
    while (k < sql.size() && (sql[k].isDigit() || sql[k] == QLatin1Char('.')))
        ++k;
    if (k < sql.size() && (sql[k] == QLatin1Char('e') || sql[k] == QLatin1Char('E'))) {
        qsizetype e = k + 1;
        if (e < sql.size() && (sql[e] == QLatin1Char('+') || sql[e] == QLatin1Char('-')))
            ++e;
        // An exponent is taken only when a digit follows: 1e5 is one number, while 1e gives the
        // number 1 and then the word e.
        if (e < sql.size() && sql[e].isDigit()) {
            k = e;
            while (k < sql.size() && sql[k].isDigit())
                ++k;
        }
    }
    return k;
}

} // namespace

QList<JetToken> JetToken::tokenize(const QString& sql)
{
    QList<JetToken> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // By default a token is a one-character Symbol.
        JetToken t{Symbol, {}, 0};
        qsizetype end = i + 1;
        if (c.isSpace()) {
            t.kind = Space;
            while (end < sql.size() && sql[end].isSpace())
                ++end;
            t.text = sql.mid(i, end - i);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t.kind = String;
            end = readQuoted(sql, i, c, &t.text);
        } else if (c == QLatin1Char('[')) {
            t.kind = Bracket;
            end = readUntil(sql, i, QLatin1Char(']'), QStringLiteral("nom entre crochets"), &t.text);
        } else if (c == QLatin1Char('#')) {
            t.kind = Date;
            end = readUntil(sql, i, QLatin1Char('#'), QStringLiteral("date entre #"), &t.text);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < sql.size() && sql[i + 1].isDigit())) {
            t.kind = Number;
            end = readNumber(sql, i);
            t.text = sql.mid(i, end - i);
        } else if (isWordChar(c)) {
            t.kind = Word;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
            t.text = sql.mid(i, end - i);
        } else {
            const QString two = sql.mid(i, 2);
            // These pairs become one symbol; any other character is a symbol of its own.
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")
                || two == QLatin1String("||") || two == QLatin1String("!=") || two == QLatin1String("=="))
                end = i + 2;
            t.text = sql.mid(i, end - i);
        }
        // The length includes delimiters and doubled quotes: 'it''s' has the text it's but a
        // length of 7.
        t.sourceLength = end - i;
        tokens << t;
        i = end;
    }
    return tokens;
}

bool JetToken::is(const char* word) const
{
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool JetToken::isSymbol(const char* symbol) const { return kind == Symbol && text == QLatin1String(symbol); }

bool JetToken::isName() const { return kind == Word || kind == Bracket; }

qsizetype JetToken::nextSolid(const QList<JetToken>& tokens, qsizetype i)
{
    while (i < tokens.size() && tokens[i].kind == Space)
        ++i;
    return i;
}

qsizetype JetToken::previousSolid(const QList<JetToken>& tokens, qsizetype i)
{
    while (i >= 0 && tokens[i].kind == Space)
        --i;
    return i;
}

namespace {

// Whether, going back from i, the word `opener` comes before any other word
// that opens a clause.
bool inClauseOpenedBy(const QList<JetToken>& tokens, qsizetype i, const char* opener)
{
    // Scans backward without regard to parentheses and stops at the nearest clause opener. In
    // UPDATE T SET a = 1 WHERE b = True, the scan from True meets WHERE first, so the answer is
    // false.
    for (qsizetype k = i - 1; k >= 0; --k) {
        const JetToken& t = tokens[k];
        if (t.is(opener))
            return true;
        if (t.is("SET") || t.is("VALUES") || t.is("WHERE") || t.is("ON") || t.is("HAVING") || t.is("SELECT"))
            return false;
    }
    return false;
}

} // namespace

bool JetToken::inAssignment(const QList<JetToken>& tokens, qsizetype i) { return inClauseOpenedBy(tokens, i, "SET"); }

bool JetToken::inValues(const QList<JetToken>& tokens, qsizetype i) { return inClauseOpenedBy(tokens, i, "VALUES"); }

} // namespace velarin
