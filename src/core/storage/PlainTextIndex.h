#pragma once
// The plain-text index of the word search: the titles and texts of the ideas
// as plain text (table SYSTexteBrut, readable by any SQLite shell) and a
// trigram full-text index of their folded form (SYSTexteIdx, SQLite's FTS5),
// so that a piece of text is found in any idea at once, accents and
// formatting notwithstanding.
//
// On our own connections, triggers write an idea's entry in the same
// transaction as every change of its identifier, title or text, whatever
// writes it (saving, deleting, importing, key corrections, SQL statements).
// Programs that lack our functions (the sqlite3 shell) only leave the
// identifiers they changed in SYSTexteAFaire, through triggers stored in the
// base; the opening of the base brings those entries up to date.
//
// A base kept on a server has an index of its own (PgPlainTextIndex) that
// the same calls reach.
#include "core/storage/FieldValue.h"

#include <QList>
#include <QString>

struct sqlite3;

namespace velarin {

class Database;
class SqliteDatabase;
class StatusIndicator;

class PlainTextIndex {
public:
    static inline const QString kPlainTable = QStringLiteral("SYSTexteBrut");
    static inline const QString kFoldedTable = QStringLiteral("SYSTexteIdx");
    static inline const QString kPendingTable = QStringLiteral("SYSTexteAFaire");

    // The functions the index is written with, on one of our connections:
    // velarin_texte(rtf) the plain text (paragraphs separated by one line
    // break), velarin_plie(text) its folded form, velarin_mot(text, piece,
    // wholeWord, matchCase) 1 when the piece occurs in the text.
    static void registerFunctions(sqlite3* db);

    // The plain text of a stored title or text as the index and the word
    // search count its characters: paragraphs separated by one line break.
    static QString plainText(const QString& rtf);

    // The full-text query that finds the ideas whose folded title or text
    // holds every trigram of `folded` (at least 3 characters), anywhere: a
    // superset of those that hold the piece, for a check on the plain text.
    static QString matchAllTrigrams(const QString& folded);

    explicit PlainTextIndex(Database& db) : m_db(db) {}

    // At the opening of a base that may be written: sets the index up when
    // missing or written with another layout (every idea then pending, in the
    // same transaction), installs the triggers of this connection and brings
    // the pending entries up to date (with the cancellable progress window),
    // unless another program is writing them.  A base kept busy by another
    // program is left as it is.  Other errors are thrown (DbError).
    void attach(StatusIndicator& status);
    // Writes every entry again (after a compaction).
    void rebuild(StatusIndicator& status);
    // The index has today's layout and holds every idea as it is now.
    bool isCurrent();
    // The condition on the rows of SYSTexteBrut that keeps those whose folded
    // title or text may hold `folded`: a superset of those that hold the
    // piece, for a check on the plain text.  Empty when the piece is too short
    // for the index (fewer than 3 characters, counted as code points).  The
    // values of its ? marks, if any, are added to params.
    QString candidates(const QString& folded, QList<FieldValue>& params);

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
    SqliteDatabase& sqlite();
    void exec(const QString& sql);
    long long count(const QString& sql);

    Database& m_db;
};

} // namespace velarin
