#include "core/storage/jet/JetYesNoFields.h"

namespace velarin::JetYesNoFields {

void rewrite(QList<JetToken>& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds)
{
    const JetFieldNames names(tokens, params, kinds);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const bool isTrue = tokens[i].is("TRUE");
        if (!isTrue && !tokens[i].is("FALSE"))
            continue;
        const qsizetype op = JetToken::previousSolid(tokens, i - 1);
        if (op < 0 || !(tokens[op].isSymbol("=") || tokens[op].isSymbol("<>")))
            continue;
        const auto field = names.endingAt(JetToken::previousSolid(tokens, op - 1));
        if (field && names.typeOf(*field) == FieldType::YesNo)
            tokens[i] = {JetToken::Number, isTrue ? QStringLiteral("-1") : QStringLiteral("0"), 0};
    }
}

} // namespace velarin::JetYesNoFields
