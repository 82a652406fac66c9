#pragma once
// A date field joined with & or compared with Like reads as a text, as the
// date that people see ("14/06/2001 10:30:00"), not as its day count:
// Date_émission & '' and Date_émission Like '*2001*' become
// DateText(Date_émission) & '' and DateText(Date_émission) Like '*2001*'
// (DateText on both engines).  Written before the operators, on the fields
// standing alone as an operand.
#include "core/storage/jet/JetFieldNames.h"

namespace velarin::JetDateText {

void rewrite(QList<JetToken>& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds);

} // namespace velarin::JetDateText
