#pragma once
// The plain-text index of a base file: the titles and texts of the ideas as
// plain text (table SYSTexteBrut, readable by any SQLite shell) and a trigram
// full-text index of their folded form (SYSTexteIdx, SQLite's FTS5).
//
// On our own connections, triggers write an idea's entry in the same
// transaction as every change of its identifier, title or text, whatever
// writes it (saving, deleting, importing, key corrections, SQL statements).
// Programs that lack our functions (the sqlite3 shell) only leave the
// identifiers they changed in SYSTexteAFaire, through triggers stored in the
// base; the opening of the base brings those entries up to date.
#include "core/storage/PlainTextIndex.h"

struct sqlite3;

namespace velarin {

class SqliteDatabase;

class SqlitePlainTextIndex final : public PlainTextIndex {
public:
    // The functions the index is written with, on one of our connections:
    // velarin_texte(rtf) the plain text (paragraphs separated by one line
    // break), velarin_plie(text) its folded form, velarin_mot(text, piece,
    // wholeWord, matchCase) 1 when the piece occurs in the text.
    static void registerFunctions(sqlite3* db);

    // The full-text query that finds the ideas whose folded title or text
    // holds every trigram of `folded` (at least 3 characters), anywhere: a
    // superset of those that hold the piece, for a check on the plain text.
    static QString matchAllTrigrams(const QString& folded);

    explicit SqlitePlainTextIndex(SqliteDatabase& db) : m_db(db) {}

    // Besides setting up, a base kept busy by another program is left as it
    // is, and an index that cannot be read is written anew.
    void attach(StatusIndicator& status) override;
    void rebuild(StatusIndicator& status) override;
    bool isCurrent() override;

protected:
    QString trigramCandidates(const QString& folded, QList<FieldValue>& params) override;

private:
    // The tables of the index are there, with the layout and version of today.
    bool isSetUp();
    // As many entries as ideas.
    bool holdsEveryIdea();
    // Writes the index's tables anew, every idea pending, in one transaction.
    void setUp();
    void markEveryIdeaPending();
    void installConnectionTriggers();
    // Sets the index up if needed and brings its pending entries up to date.
    void bringUpToDate(StatusIndicator& status);
    // Brings the pending entries up to date, from scratch when `anew` or when
    // entries are missing, if no other program is doing it.
    void writeAlone(StatusIndicator& status, bool anew);
    // Brings the pending entries up to date; false when the person cancelled.
    bool refreshPending(StatusIndicator& status);
    // One lot of pending entries; false when none was left.
    bool refreshLot();
    void exec(const QString& sql);
    long long count(const QString& sql);

    SqliteDatabase& m_db;
};

} // namespace velarin
