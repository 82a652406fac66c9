/*
 * Holds the model behind the linked-ideas window: a type list read from the link store, the chosen
 * type, and rows built from one link query for an idea and a direction. loadTypes sets the chosen
 * type, which listLinks then passes to the store as its filter. editCell and deleteRow write to
 * the store first and change a row only once the store has accepted the change. Database failures
 * arrive as DbError and are reported through the base's error reporter; they are not thrown on.
 */
#include "core/links/LinkedIdeas.h"

#include "core/links/LinkTypes.h"
#include "core/search/SpacedNumber.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/Snapshot.h"

namespace velarin {

const QString LinkedIdeas::kReadOnlyRefusal =
    QStringLiteral("La base est ouverte en lecture seule: les liens ne peuvent pas être modifiés.");

namespace {

// The cells of the idea list's row: identifier, plan mark and length, title.
constexpr int kMarkWidth = 3;

} // namespace

LinkedIdeas::LinkedIdeas(IdeaBase& base, IdeaAccessCheck accessible)
    : m_base(base), m_store(base), m_accessible(std::move(accessible))
{
}

bool LinkedIdeas::loadTypes()
{
    const BusyGuard busy(m_base.status(), QString());
    try {
        // On failure m_types and the chosen type stay as they were. A list that was never loaded
        // therefore stays empty, and typesLoaded() stays false.
        m_types = m_store.linkTypes();
    } catch (const DbError& e) {
        m_base.errors().reportError(
            errorText(QStringLiteral("Erreur pendant la lecture de la table des types de liens."), e.description()));
        return false;
    }
    m_types.prepend(LinkTypes::kAllTypes);
    // Each successful load resets the choice to every type, dropping any type chosen before.
    m_chosenType = LinkTypes::kAllTypes;
    return true;
}

int LinkedIdeas::listLinks(LinkDirection direction, const QString& ideaId)
{
    const BusyGuard busy(m_base.status(), QString());
    std::unique_ptr<Snapshot> links;
    try {
        links = m_store.openLinkedIdeas(direction, ideaId,
                                        m_chosenType == LinkTypes::kAllTypes ? QString() : m_chosenType);
    } catch (const DbError& e) {
        reportLinkError(e.description());
        // The old rows, direction and shown idea are kept when the query fails.
        return -1;
    }
    m_rows.clear();
    for (links->moveFirst(); !links->eof(); links->moveNext()) {
        // With no access check set, every link gets a row; otherwise links that fail the check are
        // skipped.
        if (m_accessible && !m_accessible(*links))
            continue;
        // cells[1] loses its first kMarkWidth characters, the plan mark, and keeps only the
        // length.
        const QStringList cells = ResultGrid::formatRow(*links, false).split(QLatin1Char('\t'));
        // Inserting at the front reverses the query's order, so the last link read becomes row 0.
        m_rows.insert(m_rows.begin(),
                      {cells[0], cells[1].mid(kMarkWidth), cells[2].left(kTitleWidth).trimmed(),
                       links->value(QStringLiteral("SYSType")).toString().trimmed(),
                       links->value(QStringLiteral("SYSLibellé")).toString().trimmed(),
                       links->value(QStringLiteral("SYSLien")).toString().trimmed()});
    }
    m_direction = direction;
    m_shownIdea = ideaId.trimmed();
    // Zero rows counts as a successful listing; callers tell it apart from a failure by the -1.
    return int(m_rows.size());
}

QString LinkedIdeas::noLinksText() const
{
    return QStringLiteral("L'idée courante n'a pas de liens de type: ") + m_chosenType + QLatin1Char('.');
}

QString LinkedIdeas::countText() const
{
    const int count = int(m_rows.size());
    // Counts of 0 and 1 take the singular "idée".
    return spacedNumber(count) + (count < 2 ? QStringLiteral(" idée") : QStringLiteral(" idées"));
}

QString LinkedIdeas::caption(const QString& currentIdea) const
{
    const bool from = m_direction == LinkDirection::From;
    // m_shownIdea was trimmed when it was stored, so only the current idea needs trimming before
    // the two are compared.
    if (m_shownIdea == currentIdea.trimmed())
        return from ? QStringLiteral("Idées liées à l'idée courante")
                    : QStringLiteral("Idées auxquelles est liée l'idée courante");
    return (from ? QStringLiteral("Idées liées à l'idée # ") : QStringLiteral("Idées auxquelles est liée l'idée # "))
        + m_shownIdea;
}

void LinkedIdeas::forget()
{
    m_shownIdea.clear();
    // Emptying the types makes typesLoaded() false, so the next load reads them again.
    m_types.clear();
    m_rows.clear();
}

bool LinkedIdeas::refuseReadOnly()
{
    if (!m_base.readOnly())
        return false;
    m_base.errors().showMessage(kReadOnlyRefusal, Msg::Exclamation);
    return true;
}

void LinkedIdeas::reportLinkError(const QString& description)
{
    m_base.errors().reportError(errorText(QStringLiteral("Erreur pendant la lecture de la table des liens."), description));
}

void LinkedIdeas::addType(const QString& type)
{
    if (!m_types.contains(type))
        m_types.insert(m_types.isEmpty() ? 0 : 1, type);
}

bool LinkedIdeas::editCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= int(m_rows.size()) || (column != TypeColumn && column != LabelColumn))
        return false;
    // The text is trimmed and cut to the store's field width. A blank result is refused before the
    // read-only check, so it shows no message.
    const QString stored = text.trimmed().left(LinkStore::kTextWidth);
    if (stored.isEmpty() || refuseReadOnly())
        return false;
    LinkedIdeaRow& target = m_rows[std::size_t(row)];
    Link values;
    (column == TypeColumn ? values.type : values.label) = stored;
    try {
        if (!m_store.updateLink(target.linkId, values))
            return false;
    } catch (const DbError& e) {
        m_base.errors().reportError(errorText(QStringLiteral("Impossible de sélectionner le lien:"), e.description()));
        return false;
    }
    (column == TypeColumn ? target.type : target.label) = stored;
    if (column == TypeColumn)
        addType(stored);
    return true;
}

bool LinkedIdeas::deleteRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()) || refuseReadOnly())
        return false;
    try {
        if (!m_store.deleteLink(m_rows[std::size_t(row)].linkId))
            return false;
    } catch (const DbError& e) {
        m_base.errors().reportError(errorText(QStringLiteral("Impossible de supprimer le lien:"), e.description()));
        return false;
    }
    // The row is erased only after the store has deleted the link, which keeps row indexes in step
    // with the stored links.
    m_rows.erase(m_rows.begin() + row);
    return true;
}

} // namespace velarin
