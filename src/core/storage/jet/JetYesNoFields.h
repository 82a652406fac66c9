#pragma once
// A Yes/No field compared with True or False compares with the number it
// holds on the server (-1 or 0), where the field is a number and True a truth
// value: Publiée = True becomes Publiée = -1.  A truth value compared with
// True, as in (Liens > 0) = True, is left to the server's own comparison.
#include "core/storage/jet/JetFieldNames.h"

namespace velarin::JetYesNoFields {

void rewrite(QList<JetToken>& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds);

} // namespace velarin::JetYesNoFields
