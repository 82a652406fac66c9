#pragma once
// Links between ideas and references, kept in both directions: the idea's
// DocRef names its reference; the reference's Cluqs lists its ideas and Liens
// counts them.  These operations work by identifier, on the stored rows, each
// in one transaction; errors are thrown (DbError) for the caller to report.
#include <QString>
#include <QStringList>
#include <memory>

namespace velarin {

class Database;
class ErrorReporter;
class IdeaBase;
class TableCursor;

class ReferenceLinks {
public:
    // table: the reference table of the base (setting TableRéférences).
    ReferenceLinks(Database& db, const QString& table, ErrorReporter& errors);

    // Stands the cursor on the reference with that identifier; false when none.
    static bool seek(TableCursor& rows, const QString& docRef);
    // The reference row in edit lists and counts the idea.  When the list has
    // no room left, the person is told; the idea is counted all the same.
    static void addIdea(TableCursor& rows, const QString& ideaId, ErrorReporter& errors);
    // The reference row in edit no longer lists nor counts the idea (never below 0).
    static void removeIdea(TableCursor& rows, const QString& ideaId);
    // Writes the idea's DocRef (a blank for none), holding the idea's edit
    // lock meanwhile: DbError 3260 when another program edits the idea.
    static void writeIdeaReference(Database& db, const QString& ideaId, const QString& docRef);
    // Every idea naming the reference loses it, each under its edit lock.
    static void forgetReference(Database& db, const QString& docRef);

    bool ideaExists(const QString& ideaId);
    bool referenceExists(const QString& docRef);
    // The reference stored in the idea's row, trimmed (empty when none).
    QString ideaReference(const QString& ideaId);
    // Writes the idea's DocRef (a blank for none); see writeIdeaReference.
    void setIdeaReference(const QString& ideaId, const QString& docRef);
    // The idea leaves the list of that reference, when it is there.
    void leaveReference(const QString& ideaId, const QString& docRef);
    // The ideas whose DocRef names the reference, by identifier.
    QStringList linkedIdeas(const QString& docRef);

    // The idea is linked to docRef, leaving its previous reference, in one
    // transaction.  False when no reference has that identifier.
    bool link(const QString& ideaId, const QString& docRef);
    // The idea leaves its reference, in one transaction.
    void unlink(const QString& ideaId);
    // Deletes the reference and clears it from every idea, in one transaction.
    // False when no reference has that identifier.
    bool deleteReference(const QString& docRef);

private:
    std::unique_ptr<TableCursor> openRows();

    Database& m_db;
    QString m_table;
    ErrorReporter& m_errors;
};

} // namespace velarin
