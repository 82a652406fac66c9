/*
 * Reads a schema-changing statement in the Jet dialect into a JetDdlStatement and runs it through
 * Database's schema operations. runSchemaStatement first checks the leading word with
 * isSchemaStatement and refuses any parameter values. read then builds a Reader whose cursor m_at
 * moves forward through take, expect and name as statement dispatches to createTable, addField,
 * createIndex or dropIndex. Refusals made here are DbErrors of kind kSqlSyntax, thrown from
 * wherever the reader stops, with a French message. apply maps the result onto Database, first
 * checking that an index to be dropped is not one of the standard tables'.
 */
#include "core/storage/jet/JetDdl.h"

#include "core/storage/base/BaseSchema.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/jet/JetToken.h"
#include "core/storage/SchemaRules.h"

#include <array>

namespace velarin {

namespace {

// One type word of the dialect and the FieldType it declares; typeOf searches an array of these.
struct TypeWord {
    const char* word;
    FieldType type;
};

// The old dialect's names of the types an idea base holds.
constexpr std::array<TypeWord, 28> kTypeWords{{
    {"TEXT", FieldType::Text},         {"CHAR", FieldType::Text},        {"VARCHAR", FieldType::Text},
    {"CHARACTER", FieldType::Text},    {"STRING", FieldType::Text},      {"ALPHANUMERIC", FieldType::Text},
    {"MEMO", FieldType::Memo},         {"LONGTEXT", FieldType::Memo},    {"LONGCHAR", FieldType::Memo},
    {"NOTE", FieldType::Memo},         {"SHORT", FieldType::Integer},    {"SMALLINT", FieldType::Integer},
    {"INTEGER2", FieldType::Integer},  {"LONG", FieldType::Long},        {"INTEGER", FieldType::Long},
    {"INT", FieldType::Long},          {"INTEGER4", FieldType::Long},    {"SINGLE", FieldType::Single},
    {"REAL", FieldType::Single},       {"FLOAT4", FieldType::Single},    {"DOUBLE", FieldType::Double},
    {"FLOAT", FieldType::Double},      {"FLOAT8", FieldType::Double},    {"DATETIME", FieldType::Date},
    {"DATE", FieldType::Date},         {"YESNO", FieldType::YesNo},      {"BIT", FieldType::YesNo},
    {"LOGICAL", FieldType::YesNo},
}};

// Both the largest size TEXT(n) accepts and the size a TEXT field gets when written without one.
constexpr int kMaxTextSize = 255;
// The longest name, in UTF-16 code units, that nameFault lets through.
constexpr int kMaxNameLength = 64;

// The message listing the four statements allowed. It is used when a statement's shape matches
// none of them.
const QString kAllowed = QStringLiteral(
    "une base d'idées permet d'ajouter une table (CREATE TABLE), un champ (ALTER TABLE … ADD COLUMN) ou un "
    "index (CREATE [UNIQUE] INDEX … ON …), et de supprimer un index ajouté (DROP INDEX … ON …)");

DbError refusal(const QString& why)
{
    return DbError(DbErr::kSqlSyntax, QStringLiteral("Instruction de définition refusée : %1.").arg(why));
}

bool isWord(const JetToken& t, const char* word)
{
    // Only Word tokens match, compared case-insensitively, so a bracketed [Index] never counts as
    // a keyword.
    return t.kind == JetToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Whether the text's first word is word, without reading the whole text: every
// statement run on a base is asked.
bool startsWithWord(const QString& text, const char* word)
{
    const QStringView t = QStringView(text).trimmed();
    const QLatin1String w(word);
    if (!t.startsWith(w, Qt::CaseInsensitive))
        return false;
    // The word must end where the match ends. CREATED does not start with CREATE, because D is a
    // letter, while CREATE( and CREATE TABLE do.
    return t.size() == w.size() || !(t[w.size()].isLetterOrNumber() || t[w.size()] == u'_');
}

// Why a name cannot name a table, field or index; empty when it can.
QString nameFault(const QString& name)
{
    // Catches empty names and names made only of whitespace.
    if (name.trimmed().isEmpty())
        return QStringLiteral("un nom est vide");
    if (name.size() > kMaxNameLength)
        return QStringLiteral("le nom « %1… » dépasse %2 caractères").arg(name.left(20)).arg(kMaxNameLength);
    if (name.front().isSpace())
        return QStringLiteral("le nom « %1 » commence par une espace").arg(name);
    // Any control character, or any of . ! ` [ ] ", refuses the name. The message shows the name
    // simplified, so tabs and line breaks print as single spaces.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral(".!`[]\"").contains(c))
            return QStringLiteral("le nom « %1 » contient un caractère interdit (point, !, `, [, ], \" ou "
                                  "caractère de commande)").arg(name.simplified());
    return {};
}

class Reader {
public:
    explicit Reader(const QString& sql)
    {
        // Space tokens are dropped so that every check below looks only at the next meaningful
        // token.
        for (const JetToken& t : JetToken::tokenize(sql))
            if (t.kind != JetToken::Space)
                m_tokens << t;
        // Only one final semicolon is removed. A semicolon between two statements stays and is
        // refused as surplus at the end.
        if (!m_tokens.isEmpty() && m_tokens.back().kind == JetToken::Symbol && m_tokens.back().text == u';')
            m_tokens.removeLast();
    }

    JetDdlStatement statement()
    {
        JetDdlStatement s;
        if (take("CREATE")) {
            // UNIQUE is taken when present and INDEX must follow. CREATE UNIQUE TABLE, or any
            // other word after CREATE, gets the list of allowed statements.
            if (take("TABLE"))
                s = createTable();
            else if (const bool unique = take("UNIQUE"); take("INDEX"))
                s = createIndex(unique);
            else
                throw refusal(kAllowed);
        } else if (take("ALTER")) {
            expectAllowed("TABLE");
            s = addField();
        } else if (take("DROP")) {
            expectAllowed("INDEX");
            s = dropIndex();
        } else {
            throw refusal(kAllowed);
        }
        // Every token must be used. In ALTER TABLE t ADD a TEXT, b LONG, the comma and what
        // follows are refused here.
        if (m_at < m_tokens.size())
            throw refusal(QStringLiteral("« %1 » de trop en fin d'instruction").arg(m_tokens[m_at].text));
        return s;
    }

private:
    JetDdlStatement createTable()
    {
        JetDdlStatement s{JetDdlStatement::CreateTable, {}};
        s.table.name = name();
        // Table names beginning with MSys or sqlite_, in any case, are refused.
        for (const QString& prefix : {QStringLiteral("MSys"), QStringLiteral("sqlite_")})
            if (s.table.name.startsWith(prefix, Qt::CaseInsensitive))
                throw refusal(QStringLiteral("les noms commençant par « %1 » sont ceux des tables du moteur")
                                  .arg(prefix));
        expect("(");
        // Entries are read until no comma follows. CREATE TABLE t () is refused, because name()
        // finds ) where a field name should be.
        do {
            if (take("CONSTRAINT")) {
                IndexDef index = constraint();
                requireNewIndex(s.table, index);
                s.table.indexes << withStoredFields(s.table, index);
            } else {
                const FieldDef f = field();
                requireNewField(s.table, f);
                s.table.fields << f;
            }
        } while (takeSymbol(","));
        expect(")");
        return s;
    }

    JetDdlStatement addField()
    {
        JetDdlStatement s{JetDdlStatement::AddField, {}};
        s.table.name = name();
        // ALTER TABLE t must go on with ADD, and COLUMN after it is optional. ADD CONSTRAINT is
        // only peeked at with at() and refused, with a pointer to CREATE INDEX.
        if (!take("ADD"))
            throw refusal(kAllowed);
        if (at("CONSTRAINT"))
            throw refusal(QStringLiteral("un index s'ajoute par CREATE INDEX … ON …"));
        take("COLUMN");
        // Exactly one field per ALTER TABLE; anything after it is left for statement() to refuse.
        s.table.fields << field();
        return s;
    }

    JetDdlStatement createIndex(bool unique)
    {
        JetDdlStatement s{JetDdlStatement::CreateIndex, {}};
        IndexDef index;
        index.name = indexName();
        index.unique = unique;
        expectWord("ON");
        s.table.name = name();
        index.fields = fieldList();
        // WITH may only be followed by PRIMARY. Any other option is refused before the index is
        // recorded.
        if (take("WITH")) {
            if (!take("PRIMARY"))
                throw refusal(QStringLiteral("seule l'option WITH PRIMARY est permise : les champs d'une base "
                                             "d'idées ne sont jamais obligatoires"));
            index.primary = true;
        }
        s.table.indexes << index;
        return s;
    }

    JetDdlStatement dropIndex()
    {
        JetDdlStatement s{JetDdlStatement::DropIndex, {}};
        IndexDef index;
        index.name = name();
        expectWord("ON");
        s.table.name = name();
        s.table.indexes << index;
        return s;
    }

    // CONSTRAINT name PRIMARY KEY (fields) | CONSTRAINT name UNIQUE (fields)
    IndexDef constraint()
    {
        // PRIMARY KEY and UNIQUE both make the index unique; PRIMARY KEY also marks it primary.
        IndexDef index;
        index.name = indexName();
        if (take("PRIMARY")) {
            expectWord("KEY");
            index.primary = true;
        } else if (!take("UNIQUE")) {
            throw refusal(QStringLiteral("une contrainte de table est une clef primaire (PRIMARY KEY) ou un index "
                                         "unique (UNIQUE)"));
        }
        index.unique = true;
        index.fields = fieldList();
        return index;
    }

    FieldDef field()
    {
        FieldDef f;
        f.name = name();
        // The type must be a Word token right after the name; a missing type, a number or a
        // bracketed name there is refused.
        if (m_at >= m_tokens.size() || m_tokens[m_at].kind != JetToken::Word)
            throw refusal(QStringLiteral("le type du champ « %1 » manque").arg(f.name));
        const QString word = m_tokens[m_at++].text;
        f.type = typeOf(word);
        // Only text types take a size, so CHAR(10) and TEXT(50) are read while LONG(4) is refused.
        // The size must be a whole number from 1 to 255, so TEXT(0), TEXT(300) and TEXT(50.5) are
        // refused. A text type without a size gets 255.
        if (takeSymbol("(")) {
            if (f.type != FieldType::Text || m_at >= m_tokens.size() || m_tokens[m_at].kind != JetToken::Number)
                throw refusal(QStringLiteral("seul un champ texte a une taille, TEXT(n)"));
            bool ok = false;
            f.size = m_tokens[m_at++].text.toInt(&ok);
            if (!ok || f.size < 1 || f.size > kMaxTextSize)
                throw refusal(QStringLiteral("la taille d'un champ texte va de 1 à %1 caractères").arg(kMaxTextSize));
            expect(")");
        } else if (f.type == FieldType::Text) {
            f.size = kMaxTextSize;
        }
        // After the type only a comma, a closing parenthesis or the end may follow, so NOT NULL,
        // DEFAULT or PRIMARY KEY on a field are refused.
        if (m_at < m_tokens.size() && !at(",") && !at(")"))
            throw refusal(QStringLiteral("« %1 » n'est pas permis après le champ « %2 » : un champ se déclare par son "
                                         "nom et son type, sans valeur par défaut ni obligation ; un index s'ajoute "
                                         "par CREATE INDEX").arg(m_tokens[m_at].text, f.name));
        return f;
    }

    static FieldType typeOf(const QString& word)
    {
        // A linear, case-insensitive search of kTypeWords. A word not found there throws instead
        // of returning.
        for (const TypeWord& t : kTypeWords)
            if (word.compare(QLatin1String(t.word), Qt::CaseInsensitive) == 0)
                return t.type;
        throw refusal(QStringLiteral("le type « %1 » n'existe pas dans une base d'idées, qui connaît TEXT(n), MEMO, "
                                     "SHORT, LONG, SINGLE, DOUBLE, DATETIME et YESNO").arg(word));
    }

    // ( name [ASC] [, name [ASC]] ... )
    QStringList fieldList()
    {
        QStringList fields;
        expect("(");
        do {
            fields << name();
            // DESC is refused, and ASC is optional and changes nothing.
            if (take("DESC"))
                throw refusal(QStringLiteral("un index d'une base d'idées suit l'ordre croissant (ASC)"));
            take("ASC");
        } while (takeSymbol(","));
        expect(")");
        return fields;
    }

    // The engines write an index's name after its table's, joined by ":".
    QString indexName()
    {
        const QString n = name();
        if (n.contains(u':'))
            throw refusal(QStringLiteral("le nom d'index « %1 » contient « : », que la base réserve").arg(n));
        return n;
    }

    QString name()
    {
        // A name is a Word or a Bracket token. The refusal names the token found, or says the
        // statement ended.
        if (m_at >= m_tokens.size()
            || (m_tokens[m_at].kind != JetToken::Word && m_tokens[m_at].kind != JetToken::Bracket))
            throw refusal(QStringLiteral("un nom est attendu%1")
                              .arg(m_at < m_tokens.size() ? QStringLiteral(" à la place de « %1 »").arg(m_tokens[m_at].text)
                                                          : QStringLiteral(" en fin d'instruction")));
        const QString n = m_tokens[m_at++].text;
        if (const QString fault = nameFault(n); !fault.isEmpty())
            throw refusal(fault);
        return n;
    }

    bool at(const char* text) const
    {
        if (m_at >= m_tokens.size())
            return false;
        const JetToken& t = m_tokens[m_at];
        // Matches a word case-insensitively, or a symbol exactly, at the cursor without moving it.
        return isWord(t, text) || (t.kind == JetToken::Symbol && t.text == QLatin1String(text));
    }
    bool take(const char* word)
    {
        if (m_at >= m_tokens.size() || !isWord(m_tokens[m_at], word))
            return false;
        ++m_at;
        return true;
    }
    bool takeSymbol(const char* symbol)
    {
        // at() also accepts words, so the Symbol kind is checked before the symbol is consumed.
        if (!at(symbol) || m_tokens[m_at].kind != JetToken::Symbol)
            return false;
        ++m_at;
        return true;
    }
    void expect(const char* symbol)
    {
        if (!takeSymbol(symbol))
            throw refusal(QStringLiteral("« %1 » attendu").arg(QLatin1String(symbol)));
    }
    // The word that the only statement allowed here goes on with.
    void expectAllowed(const char* word)
    {
        // Used right after ALTER or DROP. A wrong word there, as in DROP TABLE, gets the full list
        // of allowed statements.
        if (!take(word))
            throw refusal(kAllowed);
    }
    void expectWord(const char* word)
    {
        if (!take(word))
            throw refusal(QStringLiteral("« %1 » attendu").arg(QLatin1String(word)));
    }

    QList<JetToken> m_tokens;
    qsizetype m_at = 0;
};

// The program relies on the indexes of the standard tables.
void requireAddedIndex(const QString& table, const QString& index)
{
    // Only a standard table with the same name is searched. An index found among its indexes is
    // refused, and any other index, one people added, passes.
    for (const TableDef& standard : BaseSchema::standardTables()) {
        if (!sameName(standard.name, table))
            continue;
        for (const IndexDef& i : standard.indexes)
            if (sameName(i.name, index))
                throw refusal(QStringLiteral("l'index « %1 » fait partie de la base d'idées et ne peut être supprimé")
                                  .arg(i.name));
    }
}

void apply(Database& db, const JetDdlStatement& s)
{
    // The reader leaves exactly one field for AddField and exactly one index for CreateIndex and
    // DropIndex, which front() relies on; CreateTable passes the whole table.
    switch (s.kind) {
    case JetDdlStatement::CreateTable:
        db.createTable(s.table);
        return;
    case JetDdlStatement::AddField:
        db.addField(s.table.name, s.table.fields.front());
        return;
    case JetDdlStatement::CreateIndex:
        db.createIndex(s.table.name, s.table.indexes.front());
        return;
    case JetDdlStatement::DropIndex:
        requireAddedIndex(s.table.name, s.table.indexes.front().name);
        db.dropIndex(s.table.name, s.table.indexes.front().name);
        return;
    }
}

} // namespace

bool JetDdl::isSchemaStatement(const QString& jetSql)
{
    QString statement = jetSql;
    if (startsWithWord(jetSql, "PARAMETERS")) {
        QString clause;
        // A leading PARAMETERS clause is split off, and only the statement after it is tested.
        JetSqlTranslator::splitParameters(jetSql, &clause, &statement);
    }
    return startsWithWord(statement, "CREATE") || startsWithWord(statement, "ALTER") || startsWithWord(statement, "DROP");
}

JetDdlStatement JetDdl::read(const QString& jetSql)
{
    // read tokenizes the whole text, so a statement still preceded by PARAMETERS is refused with
    // the list of allowed statements.
    return Reader(jetSql).statement();
}

bool JetDdl::runSchemaStatement(Database& db, const QString& jetSql, const QList<FieldValue>& params)
{
    if (!isSchemaStatement(jetSql))
        return false;
    // Values given with a schema statement refuse it before it is even read.
    if (!params.isEmpty())
        throw refusal(QStringLiteral("une instruction de définition ne prend pas de valeurs"));
    // read throws before apply on any refusal, so a refused statement reaches none of Database's
    // operations.
    apply(db, read(jetSql));
    return true;
}
} // namespace velarin
