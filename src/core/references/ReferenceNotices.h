#pragma once
// What the reference commands tell the person: a fixed sentence, a line break,
// then the engine's text of the error.
#include <QString>

namespace velarin::refnotice {

inline const QString kLineBreak = QStringLiteral("\r\n");

inline QString withError(const QString& sentence, const QString& error) { return sentence + kLineBreak + error; }

} // namespace velarin::refnotice
