#pragma once
// The word index of a base kept on a server: the plain text of every idea's
// title and text and its folded form (table systextebrut), with trigram
// indexes (pg_trgm) on the folded columns, so that a piece of text is found
// in any idea at once, accents and formatting notwithstanding.
//
// Triggers stored in the database mark pending (systexteafaire) every idea
// whose identifier, title or text any program changes; the program writes the
// plain text of the pending ideas itself, at the opening of the base and
// before each search.  Several programs bring pending entries up to date at
// once without waiting on one another.
#include "core/storage/PlainTextIndex.h"

namespace velarin {

class PgDatabase;
class PgPlainTextIndex final : public PlainTextIndex {
public:
    explicit PgPlainTextIndex(PgDatabase& db) : m_db(db) {}

    // Creates the index when missing or set up by another version of the
    // program, and brings its entries up to date.
    void attach(StatusIndicator& status) override;
    // Writes every entry again.
    void rebuild(StatusIndicator& status) override;
    // Brings the pending entries up to date (without a progress window): true
    // when the index exists and can be searched.
    bool isCurrent() override;

protected:
    QString trigramCandidates(const QString& folded, QList<FieldValue>& params) override;

private:
    bool exists();
    // Whether the tables, functions and trigger are those of this version.
    bool isSetUp();
    void createTables();
    // Brings one lot of pending entries up to date; false when none was left.
    bool refreshLot();
    void refreshPending(StatusIndicator* status);

    PgDatabase& m_db;
};

} // namespace velarin
