#pragma once
// The idea's row in table "Idée": adding a row, finding it by identifier,
// copying it into the working copy of the current idea and back, deleting it,
// and the clip file that mirrors the idea shown.
#include "core/ideas/CurrentIdea.h"

namespace velarin {

class Database;
class IdeaWorkspace;
class ReferenceLinks;
class TableCursor;

class IdeaRecord {
public:
    explicit IdeaRecord(IdeaWorkspace& ws) : m_ws(ws) {}

    // Adds a row with a default for every field and a provisional identifier
    // in every uniquely indexed field, and stands on it (in edit mode when
    // keepEditing).  Nothing in read-only mode.  False on any error, silently.
    bool addRecordWithDefaults(TableCursor& rows, bool keepEditing);
    // Stands on the row of id; false (reported) when it cannot be read.
    bool seekIdea(TableCursor& rows, const QString& id);
    // The row into the working copy; errors are reported.
    void recordToForm(TableCursor& rows);
    // The working copy into the row's edit buffer.  Errors are thrown.
    void formToRecord(TableCursor& rows, bool updateDate);
    // After a save that updated the date: the day joins the update days of the
    // options ("STD", "DteMaj").  Kept out of the save's transaction, since a
    // failure is reported to the person.
    void noteUpdateDay();
    // Deletes the idea and its key rows, the idea leaving its reference, in
    // one transaction; reported errors.
    bool deleteIdeaRecord(const QString& id);
    // Rewrites the clip file named by "FichierClip", if any.
    void writeClipFile(const QString& requestedId);

    // The classification fields of ideas, in the order of the table's indexes.
    static QList<KeyLine> classificationLines(Database& db);
    static const QString kTable;
    static const QString kIdIndex;
    static const QString kAppVersion;

private:
    void protectionFromRecord(const TableCursor& rows);
    void keysFromRecord(TableCursor& rows);
    void keysToRecord(TableCursor& rows);
    void protectionToRecord(TableCursor& rows);
    void ensureKeyLines();
    // The rows of the idea go, the idea leaving its reference, in one
    // transaction; false with *failure telling why.
    bool deleteRows(ReferenceLinks& references, const QString& id, QString* failure);

    IdeaWorkspace& m_ws;
};

} // namespace velarin
