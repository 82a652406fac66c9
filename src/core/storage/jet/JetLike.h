#pragma once
// Jet's Like: * any text, ? one character, # one digit, [a-z] one character of a
// list or range, [!a-z] one character outside it; [*], [?], [#] and [[] match
// themselves.  Letter case is ignored, accented letters included.
#include <QString>

namespace velarin {

class JetLike {
public:
    static bool matches(const QString& text, const QString& pattern);
};

} // namespace velarin
