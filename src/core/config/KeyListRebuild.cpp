#include "core/config/KeyListRebuild.h"

#include "core/keys/KeyTable.h"
#include "core/search/KeySearch.h"
#include "core/shell/DateFormats.h"
#include "core/shell/DayDate.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

#include <QSet>

namespace velarin {

namespace {

const QString kDateIndex = QStringLiteral("à jour du");
const QString kSection = QStringLiteral("STD");

// The text a value of the key's field takes in its list; empty for a value
// left out, as the mark of an idea without keys is.
QString itemText(const FieldValue& value, FieldType type)
{
    if (value.isNull())
        return {};
    const QString text = value.toString().trimmed();
    if (text == KeyTable::kEmptyMark)
        return {};
    if (type != FieldType::Date || text.isEmpty())
        return text;
    if (value.isReal() || value.isInteger())
        return fromDayCount(value.toDouble()).toString(QStringLiteral("dd-MM-yyyy"));
    const std::optional<DayCount> day = tryParseDate(text);
    return day ? fromDayCount(*day).toString(QStringLiteral("dd-MM-yyyy")) : text;
}

} // namespace

const QString KeyListRebuild::kConfirmText = QStringLiteral(
    "Vous avez demandé la réinitialisation des listes de clefs. Cette opération va détruire les listes "
    "courantes des valeurs des clefs, et les remplacer par le contenu des index correspondants.\r\n"
    "Est-ce bien ce que vous voulez?\r\n\r\n"
    "Par ailleurs, si vous utilisez Morvelle en réseau, vous devez vous assurer qu'aucun utilisateur ne "
    "travaille en ce moment avec Morvelle.\r\n\r\n"
    "Voulez-vous réinitialiser?");

QList<Criterion> KeyListRebuild::keys()
{
    QList<Criterion> result;
    Database* db = m_base.database();
    if (!db)
        return result;
    const SearchTables tables = SearchTables::of(m_base);
    const std::pair<QString, Criterion::Table> sources[] = {{tables.ideas, Criterion::Table::Ideas},
                                                             {tables.references, Criterion::Table::References}};
    for (const auto& [table, kind] : sources) {
        try {
            for (const Criterion& c : indexCriteria(db->tableDef(table), kind)) {
                if (kind != Criterion::Table::Ideas || !sameName(c.label, kDateIndex))
                    result << c;
            }
        } catch (const DbError&) {
            // A base without this table has no keys of it.
        }
    }
    return result;
}

QString KeyListRebuild::valueList(const Criterion& key)
{
    const SearchTables tables = SearchTables::of(m_base);
    const QString table = key.table == Criterion::Table::References ? tables.references : tables.ideas;
    const QString field = CriterionQuery::sqlName(key.field);
    auto reader = m_base.database()->openReader(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1")
                                                    .arg(field, CriterionQuery::sqlName(table)));
    QString list;
    QSet<QString> listed;
    while (reader->next()) {
        const QString text = itemText(reader->value(0), key.type);
        if (text.isEmpty() || listed.contains(text))
            continue;
        listed.insert(text);
        list += text + QStringLiteral("; ");
    }
    return list;
}

bool KeyListRebuild::rebuildKey(const Criterion& key)
{
    BusyGuard busy(m_base.status(), QStringLiteral("Travail en cours"));
    try {
        const QString list = valueList(key);
        // An empty list is not written: the list in place stays.
        if (list.isEmpty())
            m_base.errors().reportError(QStringLiteral("La table est vide ou n'a pu être ouverte."), true);
        else if (!BaseOptions(m_base).writeOption(kSection, key.label, list))
            m_base.errors().reportError(
                QStringLiteral("Erreur: la configuration n'a pu être mise à jour pour l'index: ") + key.field +
                    QStringLiteral("."),
                true);
        return true;
    } catch (const DbError& e) {
        const QString question = QStringLiteral("Erreur pendant la réinitialisation des listes de clefs de l'index: ") +
                                 key.label + QStringLiteral(".\r\n") + e.description() +
                                 QStringLiteral("\r\nVoulez-vous continuer?");
        return m_base.errors().showMessage(question, Msg::YesNo + Msg::Exclamation) == Msg::AnswerYes;
    }
}

QStringList KeyListRebuild::run()
{
    QStringList written;
    for (const Criterion& key : keys()) {
        if (written.contains(key.label, Qt::CaseInsensitive))
            continue;
        written << key.label;
        if (!rebuildKey(key))
            break;
    }
    return written;
}

} // namespace velarin
