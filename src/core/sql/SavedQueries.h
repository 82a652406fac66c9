#pragma once
// The saved queries of the open base: their listing with the engine's kind,
// their text, saving (a name in use is replaced only when the person agrees,
// and in one transaction) and erasing.
#include "core/storage/SchemaTypes.h"

#include <QList>
#include <QString>

namespace velarin {

class Database;
class ErrorReporter;

struct SavedQueryEntry {
    QString name;
    int attributes = 0; // the engine's query kind
};

class SavedQueries {
public:
    explicit SavedQueries(Database& db) : m_db(db) {}

    // Every saved query, in the listing's order.
    QList<SavedQueryEntry> list();
    // The stored text; throws DbError (3011) when the name is unknown.
    QString sqlOf(const QString& name);
    QueryDef definition(const QString& name);
    // Stores a new query; throws DbError (3012 when the name is in use).
    void create(const QString& name, const QString& sql);
    // Puts sql in place of the query of that name in one transaction: when
    // storing fails, the old definition is still there.  Throws DbError.
    void replace(const QString& name, const QString& sql);
    void erase(const QString& name);

private:
    Database& m_db;
};

enum class SaveOutcome { Saved, Replaced, Refused, Failed };

// Saves sql under name; a name in use is replaced after the person's Yes.
// Failures are reported.
SaveOutcome saveQuery(SavedQueries& queries, ErrorReporter& errors, const QString& name, const QString& sql);

inline const QString kReplaceQueryQuestion = QStringLiteral(
    "Une requête existe déjà sous ce nom. Faut-il la remplacer par la nouvelle? (attention: l'ancienne "
    "requête sera écrasée)");

} // namespace velarin
