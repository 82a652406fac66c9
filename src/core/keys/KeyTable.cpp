/*
 * Keeps table Analyse in step with the ideas' key lists and reads from it. writeIdeaKeys replaces
 * one idea's rows, and compaction calls it too through connectCompaction; keyCounts, fillKeyList
 * and ideasWithKey query the table. Writing throws DbError to the caller, while the two list
 * readers catch it and report it through ErrorReporter, returning whatever they gathered.
 */
#include "core/keys/KeyTable.h"

#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/shell/UpperCase.h"
#include "core/storage/base/BaseMaintenance.h"
#include "core/storage/Database.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/DbError.h"

#include <QSet>

namespace velarin {

const QString KeyTable::kEmptyMark = QStringLiteral("???");

namespace {

const QString kBuildingList = QStringLiteral("Construction de la liste des clefs d'analyse");

} // namespace

void KeyTable::writeIdeaKeys(Database& db, const QString& identifier, const QString& keyList)
{
    // Checked before the DELETE, so a base without the key table fails with kObjectNotFound
    // instead of an engine error on the statement.
    if (!db.hasTable(QStringLiteral("Analyse")))
        throw DbError(DbErr::kObjectNotFound,
                      QStringLiteral("Le système d'analyse n'a pas pu être ouvert"));
    // The old rows are deleted first, so an identifier that trims to nothing still loses its rows
    // and gets none written back.
    db.execute(QStringLiteral("DELETE * FROM Analyse WHERE Cluq = ?"), {identifier});
    const QString cluq = upperCase(identifier.trimmed());
    if (cluq.isEmpty())
        return;
    const QStringList keys = upperCase(keyList).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& raw : keys) {
        const QString key = raw.trimmed();
        if (key.isEmpty() || key == kEmptyMark)
            continue;
        db.execute(QStringLiteral("INSERT INTO Analyse (Clef, Cluq) VALUES (?, ?)"), {key, cluq});
    }
}

void KeyTable::connectCompaction(BaseMaintenance& maintenance, IdeaBase& base)
{
    // The lambda holds base by reference and asks it for its database at each call, so base must
    // outlive the maintenance's use of the builder.
    maintenance.setKeyRowsBuilder([&base](const QString& cluq, const QString& keyList) {
        writeIdeaKeys(*base.database(), cluq, keyList);
    });
}

KeyCounts KeyTable::keyCounts(Database& db)
{
    // The keys are stored in capitals: grouped in the order of their index (the parentheses keep it).
    const auto rows = db.openSnapshot(QStringLiteral(
        "SELECT Clef,Count(Clef) FROM Analyse GROUP BY (Clef) ORDER BY Count(Clef) DESC"));
    // The count is of rows, so a key repeated in one idea's list counts once per occurrence; rows
    // with a null key are dropped.
    KeyCounts counts;
    counts.reserve(rows->rows().size());
    for (const auto& row : rows->rows()) {
        if (!row[0].isNull())
            counts.emplace_back(row[0].toString(), static_cast<int>(row[1].toInt()));
    }
    return counts;
}

QStringList KeyTable::fillKeyList(Database& db, ErrorReporter& errors, StatusIndicator& status)
{
    QStringList keys;
    try {
        // The busy state lasts until the guard leaves scope at the end of the try, whether the
        // loop finishes or keyCounts throws.
        const BusyGuard busy(status, kBuildingList);
        for (const auto& [key, count] : keyCounts(db))
            keys << key;
        // A table that is readable but holds no keys still produces this message; the caller gets
        // an empty list either way.
        if (keys.isEmpty())
            errors.reportError(QStringLiteral("Impossible de remplir la liste des clefs d'analyse. "
                                              "La table est vide ou n'a pu être ouverte."));
    } catch (const DbError& e) {
        // keyCounts throws before any key is appended, so after this message the returned list is
        // empty.
        errors.reportError(errorText(
            QStringLiteral("Impossible de remplir complètement la liste des clefs d'analyse:"),
            e.description()));
    }
    return keys;
}

QStringList KeyTable::ideasWithKey(Database& db, ErrorReporter& errors, const QString& key)
{
    const QString wanted = upperCase(key.trimmed());
    QStringList ideas;
    QSet<QString> seen;
    // A blank key returns an empty list without a query or a message.
    if (wanted.isEmpty())
        return ideas;
    try {
        // The rows of the key in the order of the key index (rows of one key
        // follow their writing), read backwards: the last written first.
        // _rowid_ is the order of writing on both engines.
        auto rows = db.openSnapshot(
            QStringLiteral("PARAMETERS k Text; SELECT Cluq FROM Analyse WHERE Clef = k ORDER BY _rowid_ DESC"), {wanted});
        if (!rows->hasRow()) {
            errors.reportError(QStringLiteral("La clef %1 n'est pas répertoriée dans le système "
                                              "d'analyse").arg(wanted));
            return ideas;
        }
        for (; !rows->eof(); rows->moveNext()) {
            const QString cluq = rows->value(0).toString();
            // An idea whose list holds the key twice has two rows; seen keeps only its first
            // position, the one most recently written.
            if (!seen.contains(cluq)) {
                seen.insert(cluq);
                ideas << cluq;
            }
        }
    } catch (const DbError& e) {
        errors.reportError(errorText(
            QStringLiteral("Erreur lors de la recherche sur clef d'analyse: ") + wanted,
            e.description()));
    }
    return ideas;
}

} // namespace velarin
