#pragma once
// Upper case as the program has always compared keys and words: letter by
// letter, accented letters included («é» gives «É»), and never growing a word
// («ß» stays as it is).
#include <QString>

namespace velarin {

QString upperCase(const QString& text);

} // namespace velarin
