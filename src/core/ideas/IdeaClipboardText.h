#pragma once
// The idea clipboard text: "IDEA={id}Tit={title}Tex={text}Any={keys}C0={..}C1={..}"
// with plain title and text, one entry per classification field.  Values have
// no escape: a value ends at its first "}".
#include <QString>

namespace velarin {

struct CurrentIdea;
class ErrorReporter;

class IdeaClipboardText {
public:
    // The text of the idea shown, under the identifier given.
    static QString build(const CurrentIdea& idea, const QString& identifier);
    // The value of an entry; empty when absent.  An entry without its closing
    // "}" gives the notice "Données du presse-papiers corrompues. Délimiteur: "
    // followed by its name, and an empty value.
    static QString clipboardField(const QString& text, const QString& name, ErrorReporter& errors);
};

} // namespace velarin
