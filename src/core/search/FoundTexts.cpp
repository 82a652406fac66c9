/*
 * Splits the identifiers into lots of m_lot and reads each lot with one statement that binds one
 * parameter per identifier. Each text found is then handed to the callback in the order of the
 * given list.
 */
#include "core/search/FoundTexts.h"

#include "core/storage/Database.h"
#include "core/storage/PlainTextIndex.h"
#include "core/storage/RowReader.h"

#include <QHash>

namespace velarin {

void FoundTexts::forEach(const QStringList& ids, const std::function<void(const QString&, const QString&)>& each)
{
    // For example, 1200 identifiers with a lot of 500 take three statements, for 500, 500 and 200
    // ideas.
    for (qsizetype from = 0; from < ids.size(); from += m_lot)
        readLot(ids.mid(from, m_lot), each);
}

void FoundTexts::readLot(const QStringList& lot, const std::function<void(const QString&, const QString&)>& each)
{
    const QString column = m_field == SearchField::Title ? QStringLiteral("Titre") : QStringLiteral("Texte");
    // The index table already holds plain text, whereas Idée holds rich text that plainText
    // converts.
    const QString table = m_fromIndex ? PlainTextIndex::kPlainTable : QStringLiteral("Idée");
    QStringList ids;
    QList<FieldValue> params;
    for (const QString& id : lot) {
        // Identifiers are trimmed both as bound values and as lookup keys, and the Cluq values
        // read back are trimmed the same way.
        ids << id.trimmed();
        params << FieldValue(ids.last());
    }
    auto reader = m_db.openReader(QStringLiteral("SELECT Cluq, %1 FROM %2 WHERE Cluq IN (%3)")
                                      .arg(column, table, QStringList(ids.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                                  params);
    QHash<QString, QString> texts;
    while (reader->next()) {
        const QString stored = reader->value(1).toString();
        texts.insert(reader->value(0).toString().trimmed(), m_fromIndex ? stored : PlainTextIndex::plainText(stored));
    }
    // Rows come back in the engine's order, so the hash restores the list's order; an identifier
    // with no row is skipped.
    for (const QString& id : ids)
        if (const auto it = texts.constFind(id); it != texts.constEnd())
            each(id, *it);
}

} // namespace velarin
