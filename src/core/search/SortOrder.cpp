/*
 * Keeps the list's sort field and direction and turns them into an ORDER BY expression. Choosing a
 * field or reversing rebuilds the text from both, while reset sets the opening order's text
 * directly.
 */
#include "core/search/SortOrder.h"

#include "core/storage/FrenchOrder.h"

namespace velarin {

namespace {

QString fieldName(SortOrder::Field field)
{
    switch (field) {
    case SortOrder::Field::Title: return FrenchOrder::orderTerm(QStringLiteral("idée.Titre"));
    case SortOrder::Field::Created: return QStringLiteral("idée.DteCre");
    case SortOrder::Field::ObjectClass: return FrenchOrder::orderTerm(QStringLiteral("idée.SYSClass"));
    case SortOrder::Field::Updated: break;
    }
    // Updated falls out of the switch to the update date, as would any value the switch does not
    // name.
    return QStringLiteral("idée.DteMaj");
}

} // namespace

void SortOrder::reset()
{
    m_field = Field::Updated;
    m_reversed = true;
    m_expression = QStringLiteral("Idée.DteMaj DESC");
}

void SortOrder::choose(Field field)
{
    m_field = field;
    rebuild();
}

void SortOrder::toggleReverse()
{
    m_reversed = !m_reversed;
    rebuild();
}

void SortOrder::rebuild()
{
    // The direction word keeps a blank on both sides: Created, not reversed, gives "idée.DteCre
    // ASC ".
    m_expression = fieldName(m_field) + (m_reversed ? QStringLiteral(" DESC ") : QStringLiteral(" ASC "));
}

} // namespace velarin
