#pragma once
// The sort order of the idea list (its "&Tri" menu): the field ticked, the
// reverse order, and the ORDER BY expression they make.
#include <QString>

namespace velarin {

class SortOrder {
public:
    enum class Field { Title, Updated, Created, ObjectClass };

    SortOrder() { reset(); }

    // Back to the order of a freshly opened base: update date, latest first.
    void reset();
    // Ticks one entry alone and rebuilds the expression.
    void choose(Field field);
    // "Ordre &Inverse".
    void toggleReverse();

    Field field() const { return m_field; }
    bool reversed() const { return m_reversed; }
    // "Idée.DteMaj DESC" after a reset; "idée.DteCre ASC " and the like after a choice,
    // texts in French order ("idée.Titre COLLATE FRANCAIS ASC ").
    const QString& expression() const { return m_expression; }

private:
    void rebuild();

    Field m_field = Field::Updated;
    bool m_reversed = true;
    QString m_expression;
};

} // namespace velarin
