#pragma once
// The plain-text index of the word search: the titles and texts of the ideas
// as plain text and an index of their folded form, so that a piece of text is
// found in any idea at once, accents and formatting notwithstanding.
//
// Each engine keeps it its own way (SqlitePlainTextIndex, PgPlainTextIndex);
// an open base gives its own through Database::plainTextIndex().
#include "core/storage/FieldValue.h"

#include <QList>
#include <QString>

namespace velarin {

class StatusIndicator;

class PlainTextIndex {
public:
    // The table of the plain texts, with the fields Cluq, Titre and Texte of
    // the idea table.
    static inline const QString kPlainTable = QStringLiteral("SYSTexteBrut");

    // The plain text of a stored title or text as the index and the word
    // search count its characters: paragraphs separated by one line break.
    static QString plainText(const QString& rtf);

    virtual ~PlainTextIndex() = default;

    // At the opening of a base that may be written: sets the index up when
    // missing or written with another layout and brings its pending entries
    // up to date (with the cancellable progress window).  Errors the index
    // cannot overcome are thrown (DbError).
    virtual void attach(StatusIndicator& status) = 0;
    // Writes every entry again (after a compaction).
    virtual void rebuild(StatusIndicator& status) = 0;
    // The index has today's layout and holds every idea as it is now.
    virtual bool isCurrent() = 0;
    // The condition on the rows of the plain-text table that keeps those whose
    // folded title or text may hold `folded`: a superset of those that hold
    // the piece, for a check on the plain text.  Empty when the piece is too
    // short for the index (fewer than 3 characters, counted as code points).
    // The values of its ? marks, if any, are added to params.
    QString candidates(const QString& folded, QList<FieldValue>& params);

protected:
    // Both kinds of index look a piece up by its trigrams.
    static constexpr int kTrigram = 3;

    // candidates() for a piece of at least kTrigram characters.
    virtual QString trigramCandidates(const QString& folded, QList<FieldValue>& params) = 0;
};

} // namespace velarin
