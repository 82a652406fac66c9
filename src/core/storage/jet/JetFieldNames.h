#pragma once
// The names in the tokens of a Jet statement, as the translation reads them:
// fields, qualified or not (Idée.Titre), and parameters declared by
// PARAMETERS (in brackets, or bare where the name is nowhere in brackets);
// with the kinds of the base's fields, what a name stands for.
#include "core/storage/jet/JetToken.h"
#include "core/storage/SchemaTypes.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace velarin {

// The base's fields, by case-folded name: the type that every table having
// the name gives it (Memo counting as Text); none when the tables differ.
using FieldKinds = QHash<QString, std::optional<FieldType>>;
void noteFieldKind(FieldKinds& kinds, const QString& name, FieldType type);

class JetFieldNames {
public:
    struct Name {
        qsizetype first; // the table's name, when qualified
        qsizetype last;  // the field's name
    };

    JetFieldNames(const QList<JetToken>& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds);

    // The name whose last token is at e, or whose first is at s (not a call).
    std::optional<Name> endingAt(qsizetype e) const;
    std::optional<Name> startingAt(qsizetype s) const;
    bool isParameter(const Name& n) const;
    // A field of the base, whatever its type.
    bool isField(const Name& n) const;
    // The type of the field the name stands for; none when it is not a field
    // of the base, or the tables that have it differ.
    std::optional<FieldType> typeOf(const Name& n) const;

    // A ? mark, numbered as ?n.
    static bool isMark(const JetToken& t);

private:
    bool isNameToken(qsizetype k) const;
    bool isParameterName(const QString& name) const;

    const QList<JetToken>& m_t;
    const QList<QueryParameter>& m_params;
    const FieldKinds& m_kinds;
    QSet<QString> m_bracketed; // parameters written in brackets, case-folded
};

} // namespace velarin
