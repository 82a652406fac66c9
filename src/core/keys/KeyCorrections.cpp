/*
 * Eliminates or replaces an analysis key across the base. Both public calls normalize the keys and
 * require a backup before the risk. They then run rewriteIdeas in one transaction. Only after the
 * commit do they update the analyser's lists and the base's "ClefsInitiales" and "NomsCommuns"
 * options through forgetKey. rewriteIdeas corrects each idea carrying the key, then fixes the
 * remaining rows of Analyse in place.
 */
#include "core/keys/KeyCorrections.h"

#include "core/backup/BaseBackup.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/keys/KeyTable.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/TextUtils.h"
#include "core/shell/UpperCase.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"

#include <QRegularExpression>
#include <QSet>

namespace velarin {

namespace {

const QString kInitialKeys = QStringLiteral("ClefsInitiales");
const QString kCommonNouns = QStringLiteral("NomsCommuns");
const QString kKeySeparators = QStringLiteral(" ");

// Keys are compared trimmed and upper-cased, so "moteur " and "MOTEUR" are the same key.
QString normalized(const QString& key) { return upperCase(key.trimmed()); }

// Items of "NomsCommuns" are cut at ';' or space, and empty pieces are dropped.
QStringList itemsOf(const QString& option)
{
    QStringList items;
    for (const QString& part : option.split(QRegularExpression(QStringLiteral("[; ]")),
                                            Qt::SkipEmptyParts))
        items << part;
    return items;
}

} // namespace

QString KeyCorrections::removeKeyFromList(const QString& list, const QString& key)
{
    QString rest = list;
    // Repeats until findWord reports 0, so every occurrence is deleted, not only the first.
    for (int at = findWord(rest, key, kKeySeparators); at != 0; at = findWord(rest, key, kKeySeparators))
        rest = deleteRange(rest, at, at + static_cast<int>(key.size()));
    return rest;
}

void KeyCorrections::rewriteIdeas(const QString& oldKey, const QString& newKey)
{
    Database& db = *m_base.database();
    // The carrying ideas are read before any row is changed.
    const auto carriers =
        db.openSnapshot(QStringLiteral("SELECT Cluq FROM Analyse WHERE Clef = ?"), {oldKey});
    // An idea may carry several rows of the key; `done` rewrites each idea once.
    QSet<QString> done;
    auto ideas = db.openTable(QStringLiteral("Idée"));
    ideas->setIndex(QStringLiteral("SYSCluqIdx"));
    for (const auto& row : carriers->rows()) {
        const QString cluq = row[0].toString();
        if (done.contains(cluq))
            continue;
        done.insert(cluq);
        ideas->seek({cluq});
        // Rows of an idea that no longer exists are left to the statement at the end.
        if (ideas->noMatch())
            continue;
        // The keys are read once the idea is held: a save made elsewhere in
        // between keeps what it wrote.
        ideas->edit();
        QString list = removeKeyFromList(ideas->value(QStringLiteral("Analyse")).toString(), oldKey);
        // The new key is added only when absent, so an idea that already had it keeps one copy.
        if (!newKey.isEmpty() && findWord(list, newKey, kKeySeparators) == 0)
            list += QLatin1Char(' ') + newKey;
        // The base refuses an empty text: an idea left without keys has the empty mark.
        if (list.trimmed().isEmpty())
            list = KeyTable::kEmptyMark;
        ideas->setValue(QStringLiteral("Analyse"), list);
        ideas->update();
        // The idea's key rows follow its corrected list, one row per key left.
        KeyTable::writeIdeaKeys(db, cluq, list);
    }
    // Rows of ideas that are gone are corrected in place.
    if (newKey.isEmpty())
        db.execute(QStringLiteral("DELETE * FROM Analyse WHERE Clef = ?"), {oldKey});
    else
        db.execute(QStringLiteral("UPDATE Analyse SET Clef = ? WHERE Clef = ?"), {newKey, oldKey});
}

bool KeyCorrections::runInTransaction(const QString& oldKey, const QString& newKey,
                                      const QString& failure)
{
    Database* db = m_base.database();
    // Without a database, or with a read-only base, nothing is done, nothing is reported, and
    // false is returned.
    if (!db || m_base.readOnly())
        return false;
    try {
        // The commit is reached only after every idea and key row was rewritten. A DbError skips
        // it and is reported with the caller's failure text.
        TransactionGuard transaction(*db);
        rewriteIdeas(oldKey, newKey);
        transaction.commit();
        return true;
    } catch (const DbError& e) {
        m_base.errors().reportError(errorText(failure, e.description()));
        return false;
    }
}

void KeyCorrections::forgetKey(const QString& key)
{
    // The key leaves the known keys and joins the stop words. filterWord then no longer matches it
    // as known and refuses it under the initial-capital rule.
    m_analyzer.knownKeys.removeKey(key);
    m_analyzer.stopWords.add(key);
    BaseOptions options(m_base);
    const QString& section = AnalysisLists::kAnalysisSection;
    try {
        // "ClefsInitiales" is ';'-separated, and items are compared normalized. It is rewritten
        // only when an item was removed.
        QStringList initial = options.readOption(section, kInitialKeys).split(QLatin1Char(';'));
        const auto before = initial.size();
        initial.removeIf([&](const QString& item) { return normalized(item) == key; });
        if (initial.size() != before)
            options.writeOption(section, kInitialKeys, initial.join(QLatin1Char(';')));
        const QString nouns = options.readOption(section, kCommonNouns);
        // Appended in lower case with a trailing ';', and only when no item matches ignoring case.
        // Example: "roue;" becomes "roue;moteur;" for "MOTEUR".
        const QString lower = key.toLower();
        if (!itemsOf(nouns).contains(lower, Qt::CaseInsensitive))
            options.writeOption(section, kCommonNouns, nouns + lower + QLatin1Char(';'));
    } catch (const DbError& e) {
        // An option error is reported without undoing the committed rewrite, and the caller still
        // returns true.
        m_base.errors().reportError(e.description());
    }
}

bool KeyCorrections::eliminateKey(const QString& key)
{
    const QString k = normalized(key);
    // Without a successful backup, nothing is changed.
    if (k.isEmpty() || !BaseBackup(m_base).beforeRisk())
        return false;
    // An empty new key makes rewriteIdeas delete the key's rows instead of renaming them.
    if (!runInTransaction(k, QString(),
                          QStringLiteral("Erreur pendant le retrait d'une clef. La base d'idées "
                                         "reste inchangée.")))
        return false;
    // The lists change only after the commit succeeded.
    forgetKey(k);
    return true;
}

bool KeyCorrections::replaceKey(const QString& oldKey, const QString& newKey)
{
    const QString from = normalized(oldKey);
    const QString to = normalized(newKey);
    if (from.isEmpty() || to.isEmpty() || !BaseBackup(m_base).beforeRisk())
        return false;
    if (!runInTransaction(from, to,
                          QStringLiteral("Erreur pendant le remplacement d'une clef. La base "
                                         "d'idées reste inchangée.")))
        return false;
    // The new key becomes known before the old one is forgotten.
    m_analyzer.addKnownKey(to);
    forgetKey(from);
    return true;
}

} // namespace velarin
